/*
 * Tests the TestWindow panel: which buttons its list holds, that they fit without scrolling, and
 * what a tap changes in the lane, the record, the open windows or the ad calls. The tests of
 * button actions go through Press(), which opens the panel, taps the button with the given title
 * and expects the panel to close. They then read the effect from the fixture's state.
 */
#include <string>
#include <vector>

#include "game/play/Cube.h"
#include "gui/GButton.h"
#include "gui/GList.h"
#include "tests/rewards/RewardsFixture.h"
#include "ui/FGUIExt.h"
#include "ui/windows/TestWindow.h"

namespace rewardstest {
namespace {

class TestWindowTest : public RewardsFixture {
protected:
    gui::GList* List() const {
        return Vyx::FGUIExt::GetComponet<gui::GList>(Open<Vyx::TestWindow>(), "list");
    }
    /// Opens the panel and taps the button with that title where it stands: the list does not
    /// scroll under a finger, so a tap is all a tester has.
    void Press(const std::string& title) {
        Vyx::WinFty::OpenTestWindow();
        // Titles are compared whole, so "256" does not match "256K".
        for (const auto& child : List()->children()) {
            if (child->asButton()->title() == title) {
                Tap(child.get());
                EXPECT_FALSE(IsOpen("TestWindow")) << title << " closes the panel";
                // Leaves the loop at once, since the tap should close the panel whose children it
                // walks.
                return;
            }
        }
        ADD_FAILURE() << "no button " << title;
    }
};

TEST_F(TestWindowTest, ListsEveryButtonInOrder) {
    Vyx::WinFty::OpenTestWindow();
    std::vector<std::string> titles;
    for (const auto& child : List()->children()) {
        titles.push_back(child->asButton()->title());
    }
    // The cube titles double from 256 (2^8) to 512K (2^19).
    const std::vector<std::string> expected = {
        "256",      "512",          "1024",         "2048",         "4096",      "8192",
        "16K",      "32K",          "64K",          "128K",         "256K",      "512K",
        "结束游戏", "阵型开局",     "清除分数",     "清除最高记录", "炸弹+10",   "磁铁+10",
        "评分引导", "加载开屏广告", "展示开屏广告", "隐藏Banner",   "显示Banner"};
    EXPECT_EQ(titles, expected);
}

TEST_F(TestWindowTest, EveryButtonFitsInsideTheList) {
    Vyx::WinFty::OpenTestWindow();
    const gui::GList* list = List();
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_GT(list->numChildren(), 0);
    for (const auto& child : list->children()) {
        EXPECT_GE(child->y(), 0.0f) << child->asButton()->title();
        EXPECT_LE(child->y() + child->height(), list->height()) << child->asButton()->title();
    }
}

TEST_F(TestWindowTest, ACubeButtonHandsThePlayerThatCube) {
    Vyx::CubeMgr& field = Vyx::LaneBuilder::Build();
    field.CreateCube(Vyx::ItemType::Cube, 2);
    Seconds(0.3f);
    Press("32K");
    Seconds(0.3f);
    auto* held = dynamic_cast<Vyx::Cube*>(field.player());
    ASSERT_NE(held, nullptr);
    // 32K is 32 * 1024 = 32768.
    EXPECT_EQ(held->Number(), 32768);
}

TEST_F(TestWindowTest, DataButtonsChangeTheRecord) {
    // Both start above zero, or the clearing checks below would pass with nothing done.
    data->SetScore(300);
    data->SetBestScore(900);
    Press("清除分数");
    EXPECT_EQ(data->Score(), 0);
    Press("清除最高记录");
    EXPECT_EQ(data->BestScore(), 0);
    Press("炸弹+10");
    Press("磁铁+10");
    // A second magnet tap makes 2 * 10 = 20 against the bomb's 10, so swapped counters would fail.
    Press("磁铁+10");
    EXPECT_EQ(data->BombCount(), 10);
    EXPECT_EQ(data->MagentCount(), 20);
}

TEST_F(TestWindowTest, WindowButtonsOpenTheirWindows) {
    Press("阵型开局");
    EXPECT_TRUE(IsOpen("StartGameWindow"));
    Vyx::FUIMgr::Instance().CloseWindow("StartGameWindow");
    Press("评分引导");
    EXPECT_TRUE(IsOpen("EvaluateWindow")) << "even with the rating switch off";
    EXPECT_TRUE(data->IsFinishEvaluateGuide10() || data->IsFinishEvaluateGuide14());
}

TEST_F(TestWindowTest, AdButtonsDriveTheOpenAndBannerAds) {
    Press("加载开屏广告");
    Press("展示开屏广告");
    Press("隐藏Banner");
    Press("显示Banner");
    // The whole record is compared, so an extra, missing or reordered call fails too.
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadOpenAd", "ShowOpenAd", "SetBannerVisible false",
                                               "SetBannerVisible true"}));
}

}  // namespace
}  // namespace rewardstest
