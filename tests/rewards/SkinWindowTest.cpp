/*
 * Follows skins from locked to selected through the skin window, and through the max-cube window
 * that can lead to it. A test picks a skin set, sets the highest cube number, opens the window
 * with a milestone number or with 0, and lets time run for the unlock animation. Results are read
 * from the item controllers, the game data, the scene manager and the recorded calls. Opening with
 * 0 unlocks nothing by itself, whereas a milestone starts its unlock at once.
 */
#include <string>

#include "data/SkinMgr.h"
#include "engine/GameObject.h"
#include "game/boot/SceneMgr.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GList.h"
#include "gui/GTextField.h"
#include "tables/LocalizationCfg.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/FGUIExt.h"
#include "ui/windows/MaxCubeWindow.h"
#include "ui/windows/SkinUnlockWindow.h"
#include "ui/windows/TextFormat.h"

namespace rewardstest {
namespace {

using UI::Skin::SkinUnlockWindow;

class SkinWindowTest : public RewardsFixture {
protected:
    // The base setup must run first, since its reset removes all packages and would take Common
    // with it.
    void SetUp() override {
        RewardsFixture::SetUp();
        Vyx::FUIPackage::AddPackage("Common", true);
        scenes = &engine::GameObject::Create("SceneMgr").AddComponent<Vyx::SceneMgr>();
    }
    /// Skin set `set` with its free skin selected and shown.
    void StartWithSet(int set) {
        data->SetSkinConfig(set);
        // Called for its effect on the selection, with the result dropped; it has to come before
        // LoadScene so that the scene shown belongs to the selected skin.
        UI::Skin::SkinMgr::SkinId();
        scenes->LoadScene();
    }
    // Zero means opened from the main window; another number is the milestone just reached. One
    // frame runs before a caller looks at the items.
    SkinUnlockWindow& OpenSkins(int number) {
        Vyx::WinFty::OpenUnlockSkinWindow(number);
        Frames(1);
        auto* w = Open<SkinUnlockWindow>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static std::string Page(const UI::Skin::SkinItem& item, const char* controller) {
        return item.Com()->GetController(controller)->selectedPage();
    }
    // Above the skin panel, where only the background lies.
    static void TapBackground() { TapAt({540.0f, 100.0f}); }
    /// The texts of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& child : gui::GRoot::inst().children()) {
            auto* com = child->asCom();
            gui::GObject* text = com != nullptr ? com->GetChild("text") : nullptr;
            if (text != nullptr && child->visible()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }

    Vyx::SceneMgr* scenes = nullptr;
};

TEST_F(SkinWindowTest, FromTheMainWindowNothingUnlocksAndTheListShowsTheSelectedSkin) {
    StartWithSet(1);
    data->SetUnLockCubeNumber(600000);
    data->unLockSkin(4);
    data->SetSkinId(4);
    auto& w = OpenSkins(0);
    ASSERT_EQ(w.items().size(), 4u);
    auto* list = Vyx::FGUIExt::GetComponet<gui::GList>(&w, "page/list");
    EXPECT_EQ(list->numItems(), 5) << "the skins and the empty item after them";
    EXPECT_EQ(Page(*w.items()[0], "unlock"), "yes");
    EXPECT_EQ(Page(*w.items()[1], "unlock"), "no");
    // In this set an item's index is one less than its skin id: skin 4 is item 3.
    EXPECT_EQ(Page(*w.items()[3], "seclect"), "yes");
    EXPECT_EQ(Page(*w.items()[2], "seclect"), "no");
    EXPECT_EQ(Page(*w.items()[2], "Skin"), "skin_3");
    EXPECT_EQ(Page(*w.items()[3], "cube"), "512k");
    EXPECT_FALSE(w.isUnLocking());
    EXPECT_FALSE(data->IsUnLockSkin(2));
    // Scrolling to the selected skin is given half a second before the position is read.
    Seconds(0.5f);
    EXPECT_GT(list->scrollY(), 0.0f);
}

TEST_F(SkinWindowTest, AMilestoneUnlocksItsSkinAndTheBackgroundWaitsForTheAnimation) {
    StartWithSet(1);
    data->SetUnLockCubeNumber(2048);
    auto& w = OpenSkins(2048);
    EXPECT_TRUE(w.isUnLocking());
    TapBackground();
    Seconds(0.5f);
    EXPECT_TRUE(IsOpen("SkinUnlockWindow")) << "no close during the unlock";
    // With the half second above this makes 1.5 seconds, by which time the unlock animation has
    // ended and the skin is selected.
    Seconds(1.0f);
    EXPECT_FALSE(w.isUnLocking());
    EXPECT_TRUE(data->IsUnLockSkin(2));
    EXPECT_EQ(data->SkinId(), 2);
    EXPECT_EQ(scenes->curSceneID, 2) << "the lane's surroundings change at once";
    EXPECT_EQ(Page(*w.items()[1], "unlock"), "yes");
    EXPECT_EQ(Page(*w.items()[1], "seclect"), "yes");
    EXPECT_EQ(Count("s_scene_unlock 2"), 1);
    TapBackground();
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("SkinUnlockWindow"));
}

TEST_F(SkinWindowTest, AnAlreadyUnlockedSkinIsNotUnlockedAgain) {
    StartWithSet(1);
    data->SetUnLockCubeNumber(2048);
    data->unLockSkin(2);
    auto& w = OpenSkins(2048);
    EXPECT_FALSE(w.isUnLocking());
    EXPECT_EQ(Count("s_scene_unlock 2"), 0);
}

TEST_F(SkinWindowTest, PressingASkinThatCanUnlockUnlocksAndSelectsIt) {
    StartWithSet(1);
    data->SetUnLockCubeNumber(4096);
    auto& w = OpenSkins(0);
    Tap(w.items()[1]->Com());
    // The unlock is saved at the press itself, while the selection and the scene change are
    // checked only after the animation.
    EXPECT_TRUE(data->IsUnLockSkin(2));
    Seconds(1.5f);
    EXPECT_EQ(data->SkinId(), 2);
    EXPECT_EQ(scenes->curSceneID, 2);
    EXPECT_EQ(Count("s_scene_unlock 2"), 2) << "at the press and when the animation ends";
    // This call carries the item's index and not the skin id, so skin 2 reports 1.
    EXPECT_EQ(Count("c_scene 1"), 1);
}

TEST_F(SkinWindowTest, ClosingDuringAPressedUnlockStillSelectsTheSkin) {
    StartWithSet(1);
    data->SetUnLockCubeNumber(4096);
    auto& w = OpenSkins(0);
    Tap(w.items()[1]->Com());
    // Unlike an unlock started by a milestone, one started by a press does not hold the window
    // open, so the selection must survive the close.
    TapBackground();
    Seconds(1.5f);
    EXPECT_FALSE(IsOpen("SkinUnlockWindow"));
    EXPECT_EQ(data->SkinId(), 2);
    EXPECT_EQ(scenes->curSceneID, 2);
}

TEST_F(SkinWindowTest, ALockedSkinNamesTheCubeItNeeds) {
    StartWithSet(1);
    auto& w = OpenSkins(0);
    Tap(w.items()[2]->Com());
    // The toast has two lines: a fixed text, then one with the label of the cube that skin 3
    // needs.
    const std::string expected = Vyx::LocalizationCfg::GetValue(24) + "\n" +
                                 Vyx::FormatText(Vyx::LocalizationCfg::GetValue(25), "32K");
    EXPECT_EQ(Toasts(), std::vector<std::string>{expected});
    EXPECT_EQ(Count("c_scene 2"), 1);
    EXPECT_FALSE(data->IsUnLockSkin(3));
}

TEST_F(SkinWindowTest, TheMaxSkinOfSetFiveShowsOnlyTheFirstLine) {
    StartWithSet(5);
    data->SetUnLockCubeNumber(524288);
    auto& w = OpenSkins(0);
    ASSERT_EQ(w.items().size(), 5u);
    // The tap goes through the hit test, so the fifth item has to be scrolled into view before it
    // can be pressed.
    Vyx::FGUIExt::GetComponet<gui::GList>(&w, "page/list")->ScrollToView(4);
    Tap(w.items()[4]->Com());
    EXPECT_EQ(Toasts(), std::vector<std::string>{Vyx::LocalizationCfg::GetValue(24)});
}

TEST_F(SkinWindowTest, TheMaxMergeLeadsToTheLastSkinOfSetFiveOnly) {
    StartWithSet(5);
    data->SetIsUnLockcubeMax1024k(true);
    Vyx::WinFty::OpenMaxCubeWindow();
    Frames(1);
    auto* max = Open<Vyx::MaxCubeWindow>();
    ASSERT_NE(max, nullptr);
    EXPECT_NE(max->confetti(), nullptr);
    // In set five this button closes the max-cube window and opens the skin window, which is
    // already unlocking.
    Tap(max->GetChild("btnGreat"));
    EXPECT_FALSE(IsOpen("MaxCubeWindow"));
    auto* skins = Open<SkinUnlockWindow>();
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->isUnLocking());
    Seconds(1.5f);
    EXPECT_EQ(data->SkinId(), 4);

    // Closed by hand so that the last check can only see a skin window opened by the second run,
    // with set two, where none may appear.
    Vyx::FUIMgr::Instance().CloseWindow("SkinUnlockWindow");
    data->SetSkinConfig(2);
    Vyx::WinFty::OpenMaxCubeWindow();
    Frames(1);
    Tap(Open<Vyx::MaxCubeWindow>()->GetChild("btnGreat"));
    EXPECT_FALSE(IsOpen("MaxCubeWindow"));
    EXPECT_FALSE(IsOpen("SkinUnlockWindow"));
}

}  // namespace
}  // namespace rewardstest
