/*
 * Tests the logic behind the bomb and magnet buttons: count labels, clicks with and without stock,
 * and the guides that give a first power-up for free. The fixture builds a small window with the
 * named nodes and pulses, and hands it to a Bomb and a Magent. Tests then change the game data,
 * click the buttons or land cubes, and read the result from the labels, the held item, the
 * reported statistics and the window openings recorded by PowerUpFixture. The guide mode comes
 * from a play hook that each test sets for itself.
 */
#include <memory>

#include "PowerUpFixture.h"
#include "engine/Transform.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "game/powerups/Bomb.h"
#include "game/powerups/BombItem.h"
#include "game/powerups/Magent.h"
#include "game/powerups/MagentItem.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"
#include "gui/Transition.h"

namespace {

using Vyx::Bomb;
using Vyx::ItemType;
using Vyx::Magent;

// The main window's power-up buttons as its package lays them out.
std::shared_ptr<gui::GComponent> PropButton(const char* name, gui::Vec2 at) {
    // The names matter: Button finds its target by a path such as "Bomb/btn_icon", and Label reads
    // the "title" child of the icon. The position is the point the guide window is later expected
    // to receive.
    auto node = std::make_shared<gui::GComponent>();
    node->SetName(name);
    node->SetXY(at);
    auto icon = std::make_shared<gui::GButton>();
    icon->SetName("btn_icon");
    auto title = std::make_shared<gui::GTextField>();
    title->SetName("title");
    icon->AddChild(title);
    auto add = std::make_shared<gui::GButton>();
    add->SetName("btn_add");
    node->AddChild(icon);
    node->AddChild(add);
    return node;
}

void AddPulse(gui::GComponent& window, const char* name, const char* target) {
    auto transition = std::make_unique<gui::Transition>(window, name);
    gui::TransitionItem grow;
    grow.target = target;
    grow.property = gui::TransitionProperty::Scale;
    // The pulse lasts 0.3 s, so tests wait 0.5 s before they expect a gained count in the label.
    grow.duration = 0.3f;
    grow.to = {1.2f, 1.2f};
    transition->AddItem(grow);
    window.AddTransition(std::move(transition));
}

class PowerUpButtonTest : public poweruptest::PowerUpFixture {
protected:
    void SetUp() override {
        PowerUpFixture::SetUp();
        gui::GRoot::inst().AttachToEngine();
        window = std::make_shared<gui::GComponent>();
        window->AddChild(PropButton("Bomb", {160.0f, 1620.0f}));
        window->AddChild(PropButton("Magent", {680.0f, 1620.0f}));
        AddPulse(*window, "add_bomb", "Bomb");
        AddPulse(*window, "add_magent", "Magent");
        Vyx::EventManager::AddListener(
            Vyx::EventKey::CloseGuide,
            Vyx::CallBackFunc(&closeGuides, "count",
                              [this](const Vyx::EventData&) { ++closeGuides; }));
        // The button logic is created last, when the window already has the nodes and transitions
        // it works with.
        bomb = std::make_unique<Bomb>(*window);
        magent = std::make_unique<Magent>(*window);
    }

    void TearDown() override {
        // The button logic was given the window by reference, so it goes before the window does.
        bomb.reset();
        magent.reset();
        window.reset();
        gui::GRoot::ResetForTests();
        PowerUpFixture::TearDown();
    }

    gui::GButton& Button(const char* node, const char* name) const {
        auto* button =
            dynamic_cast<gui::GButton*>(window->GetChildByPath(std::string(node) + "/" + name));
        EXPECT_NE(button, nullptr);
        return *button;
    }
    static void Click(gui::GButton& button) {
        gui::EventContext context;
        context.sender = &button;
        // The click handlers are called directly, so screen position and touch input play no part
        // in these tests.
        button.onClick().Call(context);
    }
    std::string Label(const char* node) const {
        return Button(node, "btn_icon").GetChild("title")->text();
    }

    /// The held cube (or a new one) launched and landed against the far wall, then taken off
    /// the lane so that it never meets the prepared field.
    void LaunchAndLand() {
        // After a landing the next cube is normally in hand already. One is created only when the
        // hand is empty, as at the start of a test.
        if (field->player() == nullptr) {
            field->CreateCube(ItemType::Cube, 0);
        }
        Frames(12);
        auto* cube = dynamic_cast<Vyx::Cube*>(field->player());
        ASSERT_NE(cube, nullptr);
        field->ShotCube();
        engine::GameObject* wall = engine::GameObject::Find("WallFar");
        ASSERT_NE(wall, nullptr);
        // Touch reports the contact with the far wall at once, so the flight need not be
        // simulated. The landing is what moves the guides and the next hand-out on.
        Touch(cube->gameObject(), *wall);
        field->RemoveCube(*cube);
    }

    /// Pairs of distinct numbers (2, 4, 8, ...) on a grid whose cubes never touch.
    void LayPairs(int pairs, int firstNumber) {
        for (int i = 0; i < 2 * pairs; ++i) {
            // The index gives column i % 3, row i / 3 and number firstNumber << (i / 2). With five
            // pairs from 2, cubes 2 and 3 are both 4, at (1.5, 0) and (-1.5, 1.5) in x and z, and
            // the last pair is 32.
            const float x = -1.5f + 1.5f * static_cast<float>(i % 3);
            const float z = 1.5f * static_cast<float>(i / 3);
            LyingCube(firstNumber << (i / 2), {x, 1.0f, z});
        }
    }

    void UseGuideMode(int mode) {
        // The mode is captured by value, so the hook stays valid after this call returns.
        Vyx::PlayHooks::Get().propsGuide = [mode] { return mode; };
    }

    std::shared_ptr<gui::GComponent> window;
    std::unique_ptr<Bomb> bomb;
    std::unique_ptr<Magent> magent;
    int closeGuides = 0;
};

TEST_F(PowerUpButtonTest, CountLabelIsEmptyWithoutStockAndShowsGainsAfterThePulse) {
    EXPECT_EQ(Label("Bomb"), "");
    // A gain starts the pulse and leaves the old text in place until it ends; a loss, as in the
    // change to 0 below, is written straight away.
    data->SetBombCount(2);
    EXPECT_EQ(Label("Bomb"), "") << "a gain shows once the pulse has played";
    gui::Transition* pulse = window->GetTransition("add_bomb");
    EXPECT_TRUE(pulse->playing());
    Seconds(0.5f);
    EXPECT_EQ(Label("Bomb"), "2");
    data->SetBombCount(0);
    EXPECT_EQ(Label("Bomb"), "") << "a loss shows at once, and never as 0";
    EXPECT_EQ(Label("Magent"), "");
    data->SetMagentCount(12);
    Seconds(0.5f);
    EXPECT_EQ(Label("Magent"), "12");
}

TEST_F(PowerUpButtonTest, ClickWithStockHoldsThePowerUpWithoutSpendingIt) {
    data->SetBombCount(1);
    HeldCube(8);
    Click(Button("Bomb", "btn_icon"));

    EXPECT_NE(dynamic_cast<Vyx::BombItem*>(field->player()), nullptr);
    // Taking the bomb in hand leaves the stock at 1; it is spent only at launch.
    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_EQ(closeGuides, 1);
    ASSERT_NE(LastStatics("c_index"), nullptr);
    // The same button reports 3 when there is stock and 4 when there is none, as the empty-click
    // cases show.
    EXPECT_EQ(LastStatics("c_index")->ebk1, 3);
    EXPECT_TRUE(freePropsPages.empty());
}

struct EmptyClickCase {
    const char* node;
    const char* button;
    // The value expected in ebk1 of the "c_index" event. It depends on the power-up, not on which
    // of its two buttons was clicked.
    int index;
    const char* page;
};

class PowerUpEmptyClickTest : public PowerUpButtonTest,
                              public ::testing::WithParamInterface<EmptyClickCase> {};

TEST_P(PowerUpEmptyClickTest, OpensTheFreePropsPageInstead) {
    const EmptyClickCase& param = GetParam();
    HeldCube(8);
    Vyx::BaseItem* held = field->player();
    Click(Button(param.node, param.button));

    // Without stock a click must leave the cube in hand alone, so the pointer itself is compared.
    EXPECT_EQ(field->player(), held);
    ASSERT_EQ(freePropsPages.size(), 1u);
    EXPECT_EQ(freePropsPages[0], param.page);
    ASSERT_EQ(Count("c_index"), 1);
    EXPECT_EQ(LastStatics("c_index")->ebk1, param.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerUpEmptyClickTest,
                         ::testing::Values(EmptyClickCase{"Bomb", "btn_icon", 4, "bomb"},
                                           EmptyClickCase{"Bomb", "btn_add", 4, "bomb"},
                                           EmptyClickCase{"Magent", "btn_icon", 6, "magnet"},
                                           EmptyClickCase{"Magent", "btn_add", 6, "magnet"}));

TEST_F(PowerUpButtonTest, MagnetTapWhileABombIsHeldChangesNothing) {
    data->SetBombCount(1);
    data->SetMagentCount(1);
    Click(Button("Bomb", "btn_icon"));
    Vyx::BaseItem* held = field->player();
    ASSERT_NE(dynamic_cast<Vyx::BombItem*>(held), nullptr);

    Click(Button("Magent", "btn_icon"));

    EXPECT_EQ(field->player(), held);
    EXPECT_EQ(data->MagentCount(), 1);
    EXPECT_EQ(data->BombCount(), 1);
    // Both taps close an open guide, including the second one, which changes nothing else.
    EXPECT_EQ(closeGuides, 2);
}

TEST_F(PowerUpButtonTest, BombGuideModeTwoGivesOneBombAfterTheThirdLandingAndPlayGoesOn) {
    UseGuideMode(2);
    LaunchAndLand();
    // Two landings are one short of the guide's threshold, so nothing may have opened yet.
    LaunchAndLand();
    EXPECT_TRUE(guideWindows.empty());
    LaunchAndLand();

    ASSERT_EQ(guideWindows.size(), 1u);
    EXPECT_EQ(guideWindows[0], (gui::Vec2{160.0f, 1620.0f}));
    // The guide itself gives the bomb; the player had none before the third landing.
    EXPECT_EQ(data->BombCount(), 1);
    EXPECT_TRUE(data->HasShowBombGuide());
    ASSERT_NE(LastStatics("s_guide"), nullptr);
    EXPECT_EQ(LastStatics("s_guide")->ebk1, 1);
    EXPECT_NE(dynamic_cast<Vyx::Cube*>(field->player()), nullptr) << "the next cube came";

    LaunchAndLand();
    LaunchAndLand();
    EXPECT_EQ(guideWindows.size(), 1u) << "once per player";
    EXPECT_EQ(data->BombCount(), 1);
}

TEST_F(PowerUpButtonTest, BombGuideModeOneHoldsTheNextCubeBackUntilTheBombIsTaken) {
    UseGuideMode(1);
    LaunchAndLand();
    LaunchAndLand();
    LaunchAndLand();
    ASSERT_EQ(guideWindows.size(), 1u);
    // Unlike mode two, mode one leaves the hand empty, so play can go on only through the bomb
    // button.
    EXPECT_EQ(field->player(), nullptr);

    Click(Button("Bomb", "btn_icon"));
    EXPECT_EQ(closeGuides, 1);
    auto* held = dynamic_cast<Vyx::BombItem*>(field->player());
    ASSERT_NE(held, nullptr);
    // The bomb gets 12 frames to finish appearing before it is launched.
    Frames(12);
    field->ShotCube();
    EXPECT_EQ(data->BombCount(), 0);
    engine::GameObject* wall = engine::GameObject::Find("WallFar");
    Touch(held->gameObject(), *wall);
    // The bomb's contact with the wall ends its turn and brings the cube that was held back.
    EXPECT_NE(dynamic_cast<Vyx::Cube*>(field->player()), nullptr);
}

TEST_F(PowerUpButtonTest, BombGuideModeThreeDoesNothing) {
    UseGuideMode(3);
    // Four landings go past the third, at which the other two modes show the guide.
    for (int i = 0; i < 4; ++i) {
        LaunchAndLand();
    }
    EXPECT_TRUE(guideWindows.empty());
    EXPECT_EQ(data->BombCount(), 0);
    EXPECT_FALSE(data->HasShowBombGuide());
    EXPECT_EQ(Count("s_guide"), 0);
}

struct GuideCase {
    const char* name;
    int mode;
    // The shown and used flags are applied to both power-ups at once, so one row states the
    // outcome for each of them under the same history.
    bool shown;
    bool used;
    int shots;
    // The number of equal pairs on the field. It matters to the magnet's guide only: with no pairs
    // the bomb's guide is still due.
    int pairs;
    bool bombDue;
    bool magentDue;
};

class PowerUpGuideRuleTest : public PowerUpButtonTest,
                             public ::testing::WithParamInterface<GuideCase> {};

TEST_P(PowerUpGuideRuleTest, GuideIsDueOnlyWhenEveryConditionHolds) {
    const GuideCase& param = GetParam();
    UseGuideMode(param.mode);
    data->SetHasShowBombGuide(param.shown);
    data->SetHasShowMagentGuide(param.shown);
    data->SetHasUseBomb(param.used);
    data->SetHasUseMagent(param.used);
    // The shot count is written directly, so the rule is tested without launching anything. In the
    // cases the bomb is due at three shots but not at two, while the magnet is due at five shots
    // with five pairs but not with four.
    data->SetShotCubeCount(param.shots);
    LayPairs(param.pairs, 2);
    EXPECT_EQ(Bomb::IsGuideDue(), param.bombDue);
    EXPECT_EQ(Magent::IsGuideDue(), param.magentDue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerUpGuideRuleTest,
    ::testing::Values(GuideCase{"TwoShots", 2, false, false, 2, 5, false, false},
                      GuideCase{"ThreeShots", 2, false, false, 3, 5, true, false},
                      GuideCase{"FiveShotsFivePairs", 1, false, false, 5, 5, true, true},
                      GuideCase{"FiveShotsFourPairs", 2, false, false, 5, 4, true, false},
                      GuideCase{"NoPairs", 2, false, false, 5, 0, true, false},
                      GuideCase{"ModeThree", 3, false, false, 9, 5, false, false},
                      GuideCase{"AlreadyShown", 2, true, false, 9, 5, false, false},
                      GuideCase{"AlreadyUsed", 1, false, true, 9, 5, false, false}),
    [](const ::testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

TEST_F(PowerUpButtonTest, PairsAboveOneHundredTwentyEightGiveNoMagnetGuide) {
    UseGuideMode(2);
    data->SetShotCubeCount(9);
    // This lays pairs of 256 up to 8192. Six pairs and nine shots would be more than enough, so
    // only the size of the numbers can rule the guide out.
    LayPairs(6, 256);
    EXPECT_FALSE(Magent::IsGuideDue());
}

TEST_F(PowerUpButtonTest, MagnetGuideGivesOneMagnetAndPointsAtItsButton) {
    UseGuideMode(2);
    // The bomb's guide would otherwise open at the third landing and be counted as the first
    // window.
    data->SetHasShowBombGuide(true);
    LayPairs(5, 2);
    // Each launched cube is taken off the lane again, so the five prepared pairs are still there
    // at the fifth landing.
    for (int i = 0; i < 5; ++i) {
        LaunchAndLand();
    }
    ASSERT_EQ(guideWindows.size(), 1u);
    EXPECT_EQ(guideWindows[0], (gui::Vec2{680.0f, 1620.0f}));
    EXPECT_EQ(data->MagentCount(), 1);
    EXPECT_EQ(LastStatics("s_guide")->ebk1, 2);
    LaunchAndLand();
    EXPECT_EQ(guideWindows.size(), 1u);
}

TEST_F(PowerUpButtonTest, HiddenButtonsHearNothing) {
    bomb->Hide();
    magent->Hide();
    UseGuideMode(2);
    // The stock does change, but a hidden button takes no notice of it, so its label stays empty
    // even after the time of a pulse.
    data->SetBombCount(3);
    Seconds(0.5f);
    EXPECT_EQ(Label("Bomb"), "");
    for (int i = 0; i < 3; ++i) {
        LaunchAndLand();
    }
    EXPECT_TRUE(guideWindows.empty());
}

TEST_F(PowerUpButtonTest, ButtonLogicGoneWhileItsPulsePlaysIsNotCalled) {
    data->SetBombCount(2);
    // The window owns the button, so this reference stays valid after the logic behind it is gone.
    gui::GButton& icon = Button("Bomb", "btn_icon");
    // The pulse is still playing here. Neither its end nor the later click may reach the destroyed
    // object.
    bomb.reset();
    Seconds(0.5f);
    EXPECT_EQ(Label("Bomb"), "");
    Click(icon);
    EXPECT_EQ(closeGuides, 0);
    EXPECT_EQ(field->player(), nullptr);
}

}  // namespace
