/*
 * Drives the game-over window the way a player does, by opening it, tapping its buttons and
 * letting rewarded ads pay out, then checks the game data, the cubes on the field and the journal.
 * Each test starts from a finished game with a held cube, one cube near and one far. A tap on
 * btnContinue only files an ad request, and the effect comes later, when the test calls Reward
 * with that request's index. Many checks are therefore about late or repeated rewards, and about a
 * window that has gone in the meantime.
 */
#include <string>

#include "engine/GameObject.h"
#include "gui/GGraph.h"
#include "gui/GoWrapper.h"
#include "tables/LocalizationCfg.h"
#include "ui/windows/GameOverWindow.h"
#include "windows/WindowsFixture.h"

namespace windowstest {
namespace {

class GameOverWindowTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        HeldCube(2);
        // The two cubes differ in z, -2 against 3, and a granted continue must remove the first
        // and leave the second. They are held as engine::Ref, which reads false once its object is
        // gone, so the tests can ask about a destroyed cube without touching a dangling pointer.
        nearLine = engine::Ref<Vyx::Cube>(&LyingCube(8, {0.0f, 0.5f, -2.0f}));
        farCube = engine::Ref<Vyx::Cube>(&LyingCube(16, {0.0f, 0.5f, 3.0f}));
        data->SetIsGameOver(true);
    }

    Vyx::FWindow* Open() {
        Vyx::FWindow* window = Vyx::WinFty::OpenGameOverWindow();
        EXPECT_NE(dynamic_cast<Vyx::GameOverWindow*>(window), nullptr);
        // Opening writes ad and page entries of its own. They are dropped here so that later exact
        // comparisons see only what the test's taps caused. The first test below opens the window
        // directly, because it checks those very entries.
        journal.clear();
        return window;
    }
    std::string Text(Vyx::FWindow* window, const std::string& path) const {
        return Vyx::FGUIExt::GetComponet(window, path)->text();
    }
    bool IsOpen() const { return Vyx::FUIMgr::Instance().IsOpen("GameOverWindow"); }
    /// The reward of the n-th rewarded-ad request, as the SDK reports it.
    void Reward(size_t n) {
        // A failed assert leaves only this helper, so the calling test runs on with the failure
        // recorded. The index counts from 0 over the whole test, also across reopened windows.
        ASSERT_LT(n, rewards.size());
        rewards[n]();
    }

    engine::Ref<Vyx::Cube> nearLine;
    engine::Ref<Vyx::Cube> farCube;
};

TEST_F(GameOverWindowTest, ShowsTitlesBestScoreAndAsksForTheAds) {
    data->SetBestScore(900);
    Vyx::FWindow* window = Vyx::WinFty::OpenGameOverWindow();
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, int> titles[] = {
        {"your/title", 1}, {"best/title", 2}, {"btnNoThanks/title", 3}, {"btnContinue/title", 4}};
    for (const auto& [path, id] : titles) {
        // Without this check a missing row would pass, since an empty text equals an empty value
        // on the next line.
        EXPECT_FALSE(Vyx::LocalizationCfg::GetValue(id).empty()) << id;
        EXPECT_EQ(Text(window, path), Vyx::LocalizationCfg::GetValue(id)) << path;
    }
    EXPECT_EQ(Text(window, "best/score"), "900");
    // The vectors are compared whole, so order and number of entries count as well as their
    // wording.
    const std::vector<std::string> expected = {"load reward ad 3", "page show 3 ji_4", "load ad 2",
                                               "OpenWindow GameOverWindow"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(Vyx::FUIMgr::Instance().HasPopUpWindow());
}

TEST_F(GameOverWindowTest, CountsTheScoreUpOverOneSecond) {
    data->SetScore(600);
    Vyx::FWindow* window = Open();
    EXPECT_EQ(Text(window, "your/score"), "0");
    // Halfway through, only a value strictly between 0 and 600 is asked for, so the curve of the
    // count is left open. The next 0.6 s bring the total to 1.1 s, just past the end.
    Seconds(0.5f);
    const int half = std::stoi(Text(window, "your/score"));
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 600);
    Seconds(0.6f);
    EXPECT_EQ(Text(window, "your/score"), "600");
}

TEST_F(GameOverWindowTest, ScoreZeroReadsZeroAtOnce) {
    Vyx::FWindow* window = Open();
    EXPECT_EQ(Text(window, "your/score"), "0");
    Frames(2);
    EXPECT_EQ(Text(window, "your/score"), "0");
}

TEST_F(GameOverWindowTest, ConfettiIsHeldByTheGraphAndGoesWithTheWindow) {
    Vyx::FWindow* window = Open();
    auto* fxRoot = Vyx::FGUIExt::GetComponet<gui::GGraph>(window, "fxRoot");
    ASSERT_NE(fxRoot->nativeObject(), nullptr);
    engine::GameObject* effect = fxRoot->nativeObject()->wrapTarget();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "caipiao");
    // The reference watches the effect and reads false after Close, which proves that the window
    // took the effect with it.
    const engine::Ref<engine::GameObject> ref(effect);
    Seconds(0.3f);  // the count-up is still running when the window goes
    window->Close();
    EXPECT_FALSE(ref);
    Seconds(1.0f);  // the count-up died with the window
}

TEST_F(GameOverWindowTest, ContinueClearsTheNearCubesOnceAfterTheReward) {
    Vyx::FWindow* window = Open();
    Tap(window, "btnContinue");
    Tap(window, "btnContinue");  // the first ad failed: the player asks again
    const std::vector<std::string> asked = {"page click 3 ji_4", "show reward ad 3 ji_4",
                                            "page click 3 ji_4", "show reward ad 3 ji_4"};
    EXPECT_EQ(journal, asked);
    EXPECT_TRUE(IsOpen());
    // A continue also replaces the held cube: this reference must go dead while the field's player
    // is again not null.
    const engine::Ref<Vyx::BaseItem> heldBefore(field->player());

    Reward(0);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Logged("CloseWindow GameOverWindow"));
    EXPECT_FALSE(data->IsGameOver());
    EXPECT_FALSE(nearLine);
    EXPECT_TRUE(farCube);
    EXPECT_FALSE(heldBefore);
    ASSERT_NE(field->player(), nullptr);
    const engine::Ref<Vyx::BaseItem> heldAfter(field->player());

    // The game goes on and ends again; the second request's reward is not a free continue.
    data->SetIsGameOver(true);
    Open();
    // Index 1 is the second tap made in the first window. Its reward arrives while a new game over
    // is showing and must not close that window, clear the flag or replace the held cube.
    Reward(1);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(data->IsGameOver());
    EXPECT_TRUE(heldAfter);
}

TEST_F(GameOverWindowTest, RewardAfterTheWindowWentIsStillGranted) {
    Vyx::FWindow* window = Open();
    Tap(window, "btnContinue");
    // The window is closed through the manager, not with btnNoThanks, so the player has not given
    // the game up and the paid reward still counts.
    Vyx::FUIMgr::Instance().CloseWindow("GameOverWindow");
    Reward(0);
    EXPECT_FALSE(data->IsGameOver());
    EXPECT_FALSE(nearLine);
    EXPECT_NE(field->player(), nullptr);
}

// One outcome of btnNoThanks: the unlocked cube number set beforehand, the exact journal after the
// tap, and whether the game must still count as over.
struct DeclineCase {
    int largestCube;
    std::vector<std::string> calls;
    bool stillOver;
};

TEST_F(GameOverWindowTest, NoThanksRestartsOrOffersTheStartGameWindow) {
    // The cases sit on both sides of the switch: 1024 still restarts at once, while 2048 itself
    // already leads to the start window and leaves the game over.
    const DeclineCase cases[] = {
        {1024, {"CloseWindow GameOverWindow", "restart ad"}, false},
        {2048, {"CloseWindow GameOverWindow", "open StartGameWindow"}, true},
        {4096, {"CloseWindow GameOverWindow", "open StartGameWindow"}, true},
    };
    for (const DeclineCase& c : cases) {
        SCOPED_TRACE(c.largestCube);
        // Set again in each round, because the 1024 case ends with the flag cleared.
        data->SetIsGameOver(true);
        data->SetUnLockCubeNumber(c.largestCube);
        Vyx::FWindow* window = Open();
        Tap(window, "btnContinue");  // an ad asked for, its reward still out
        journal.clear();
        Tap(window, "btnNoThanks");
        EXPECT_EQ(journal, c.calls);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(data->IsGameOver(), c.stillOver);

        // The late reward of a game given up grants nothing.
        const engine::Ref<Vyx::BaseItem> held(field->player());
        journal.clear();
        // Requests pile up over the rounds, so the one just asked for is the last entry, not entry
        // 0.
        Reward(rewards.size() - 1);
        EXPECT_EQ(data->IsGameOver(), c.stillOver);
        EXPECT_EQ(engine::Ref<Vyx::BaseItem>(field->player()), held);
        EXPECT_TRUE(journal.empty());
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace windowstest
