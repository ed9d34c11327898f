/*
 * Runs short scripts through ScriptReader and ScriptDriver against FakeGame and checks what the
 * driver did to it. The fake writes pointer events, frames and app notifications to a journal in
 * order, so the tests can compare whole sequences. Time is counted in frames, 60 to a second, and
 * a test changes the game's state through onFrame while the driver waits. A script that ends well
 * closes with one quit; one that fails throws a ScriptError with an exit code and the script line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/ScriptDriver.h"
#include "app/ScriptError.h"
#include "app/ScriptReader.h"
#include "tests/app/FakeGame.h"

namespace cl::app {
namespace {

using test::FakeGame;
using Journal = std::vector<std::string>;

class ScriptDriverTest : public ::testing::Test {
protected:
    // Public state that a test sets up before Play and inspects after it; both members outlive a
    // single script.
    FakeGame game;
    std::ostringstream out;

    void Play(const std::string& text) {
        // The one fake is both view and control. A new driver is made for each script, while the
        // journal, the frame count and the output carry on from the last one.
        ScriptDriver(game, game, out).Run(ScriptReader::Parse(text, "s"));
    }

    /// Plays and answers the error the script ended with.
    ScriptError PlayFailing(const std::string& text) {
        try {
            Play(text);
        } catch (const ScriptError& error) {
            return error;
        }
        ADD_FAILURE() << "script ended without an error";
        // ADD_FAILURE does not leave the function, so something must be returned; Done also fails
        // the callers' checks of the code.
        return ScriptError(ExitCode::Done, "");
    }

    static HeldItem Cube(float x) { return {"Cube", 2, {x, 1.0f, -4.5f}}; }
};

TEST(ScriptDriverFramesTest, SecondsToFrames) {
    EXPECT_EQ(ScriptDriver::FramesFor(0.0), 0);
    EXPECT_EQ(ScriptDriver::FramesFor(1.0 / 60.0), 1);
    EXPECT_EQ(ScriptDriver::FramesFor(0.5), 30);
    // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and becomes 31. Yet 1/60 s must
    // stay 1, so rounding errors may not add a frame.
    EXPECT_EQ(ScriptDriver::FramesFor(0.51), 31);
    EXPECT_EQ(ScriptDriver::FramesFor(10.0), 600);
}

TEST_F(ScriptDriverTest, FramesAndWaitRunTheirFramesThenQuitOnce) {
    Play("frames 3\nwait 0.1\n");
    // 3 frames, then 0.1 s at 60 frames a second, which is 6 more.
    EXPECT_EQ(game.frames, 9);
    EXPECT_EQ(game.journal.back(), "quit");
    EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "quit"), 1);
}

TEST_F(ScriptDriverTest, QuitEndsTheScript) {
    Play("frames 1\nquit\nframes 5\ndump\n");
    // Neither the later frames nor the dump run, and the quit that ends a script is not added a
    // second time.
    EXPECT_EQ(game.journal, (Journal{"frame", "quit"}));
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptDriverTest, AppNotificationsInScriptOrder) {
    Play("pause\nresume\nlowmemory\n");
    EXPECT_EQ(game.journal, (Journal{"pause", "resume", "lowmemory", "quit"}));
}

TEST_F(ScriptDriverTest, PointerCommandsRunOneFrameEachAndTapTwo) {
    Play("press 10 20\nmove 30 20\nrelease 30 25\ntap 5 6\n");
    // Press and release of a tap fall in separate frames, since the fake, like touch input,
    // handles one pointer event per frame.
    EXPECT_EQ(game.journal, (Journal{"down 10 20", "frame", "move 30 20", "frame", "up 30 25",
                                     "frame", "down 5 6", "frame", "up 5 6", "frame", "quit"}));
}

TEST_F(ScriptDriverTest, WaitForRunsOutAfterItsLimitWithExitThree) {
    const ScriptError error = PlayFailing("frames 2\nwaitfor window MainWindow 0.5\ndump\n");
    EXPECT_EQ(error.code(), ExitCode::WaitTimedOut);
    EXPECT_EQ(std::string(error.what()),
              "s:2: waitfor window MainWindow 0.5: not reached within 0.5 s");
    // The 2 frames of the first line plus 0.5 s, which is 30.
    EXPECT_EQ(game.frames, 2 + 30);
    EXPECT_EQ(out.str(), "");  // nothing after the failed line runs
    // A failed script leaves the game without quitting it; the thrown error is the end.
    EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "quit"), 0);
}

TEST_F(ScriptDriverTest, WaitForDefaultLimitIsTenSeconds) {
    EXPECT_EQ(PlayFailing("waitfor ready\n").code(), ExitCode::WaitTimedOut);
    // 10 s at 60 frames a second.
    EXPECT_EQ(game.frames, 600);
}

TEST_F(ScriptDriverTest, WaitForStopsAtTheFrameTheConditionHolds) {
    game.windows = {"LoadingWindow"};
    game.onFrame = [](FakeGame& g) {
        if (g.frames == 7) {
            g.windows = {"MainWindow"};
        }
    };
    Play("waitfor window MainWindow\nwaitfor closed LoadingWindow\nwaitfor window MainWindow\n");
    // The first wait ends at frame 7. The other two conditions hold by then, so they are met
    // without running a frame.
    EXPECT_EQ(game.frames, 7);
}

TEST_F(ScriptDriverTest, WaitForStillNeedsSlowCubesAndNoMerge) {
    CubeState cube;
    cube.vel = {0.0f, 0.0f, 0.2f};
    game.cubes = {cube};
    game.onFrame = [](FakeGame& g) {
        // At frame 3 the speed falls from 0.2 to 0.05, slow enough, but a merge starts in the same
        // frame. The wait may end at frame 5, when the merge is over.
        if (g.frames == 3) {
            g.cubes[0].vel = {0.0f, 0.0f, 0.05f};
            g.cubes[0].merging = true;
        }
        if (g.frames == 5) {
            g.cubes[0].merging = false;
        }
    };
    Play("waitfor still 1\n");
    EXPECT_EQ(game.frames, 5);
}

TEST_F(ScriptDriverTest, ClickTapsTheElementCentre) {
    UiElement button;
    button.onScreen = true;
    button.centreX = 100;
    button.centreY = 250.5;
    game.elements = {{"GameOverWindow/@Continue", button}};
    Play("click GameOverWindow/@Continue\n");
    EXPECT_EQ(game.journal, (Journal{"down 100 250.5", "frame", "up 100 250.5", "frame", "quit"}));
}

TEST_F(ScriptDriverTest, ClickOnNothingOrHiddenIsBadInput) {
    UiElement hidden;
    hidden.onScreen = false;
    game.elements = {{"MainWindow/btnBomb", hidden}};
    for (const std::string path : {"MainWindow/btnBomb", "MainWindow/missing"}) {
        // The fake is shared by both rounds, so the journal is emptied to keep the check below to
        // one script.
        game.journal.clear();
        const ScriptError error = PlayFailing("frames 1\nclick " + path + "\n");
        EXPECT_EQ(error.code(), ExitCode::BadInput);
        EXPECT_EQ(std::string(error.what()), "s:2: click: '" + path + "' is not on screen");
        // One frame from the first line and no pointer event: the element is looked up before
        // anything is pressed.
        EXPECT_EQ(game.journal, (Journal{"frame"}));
    }
}

TEST_F(ScriptDriverTest, UiPrintsTheElementAndMissingIsBadInput) {
    UiElement label;
    label.visible = true;
    label.text = "120";
    game.elements = {{"MainWindow/txtScore", label}};
    Play("ui MainWindow/txtScore\n");
    EXPECT_EQ(out.str(),
              "{\"path\":\"MainWindow/txtScore\",\"visible\":true,\"text\":\"120\",\"title\":\"\","
              "\"enabled\":false,\"touchable\":false,\"controllers\":{},\"rect\":[0.0,0.0,0.0,0.0],"
              "\"pixels\":[0.0,0.0,0.0,0.0]}\n");
    const ScriptError error = PlayFailing("ui MainWindow/none\n");
    EXPECT_EQ(error.code(), ExitCode::BadInput);
    // Numbered s:1 because this is a script of its own, not a continuation of the one above.
    EXPECT_EQ(std::string(error.what()), "s:1: ui: no element 'MainWindow/none'");
}

TEST_F(ScriptDriverTest, EventsPrintsCallsSinceTheLastEvents) {
    game.sdkCalls = {{"ShowAd", {std::int64_t{2}, std::string("ext_key1,fl_2#")}}};
    Play("events\nevents\n");
    // Taking the calls empties the fake's list, so the second command prints an empty array rather
    // than nothing.
    EXPECT_EQ(out.str(), "[{\"method\":\"ShowAd\",\"args\":[2,\"ext_key1,fl_2#\"]}]\n[]\n");
}

struct LaunchCase {
    float from;
    double to;
};

// Moves between lane positions: from 1.7 to -1.7 takes 3.4 units, or 680 px at 0.005 units per
// pixel. That is more than the 540 px from mid-screen to the edge, so the press cannot simply be
// at the centre.
class ScriptDriverLaunchTest : public ScriptDriverTest,
                               public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ScriptDriverLaunchTest, HeldItemLeavesFromTheAskedPosition) {
    game.held = Cube(GetParam().from);
    Play("launch " + std::to_string(GetParam().to) + "\n");
    ASSERT_EQ(game.launchedFrom.size(), 1u);
    EXPECT_NEAR(game.launchedFrom[0], GetParam().to, 1e-3);
    // Every point of the gesture is on the screen.
    for (const std::string& entry : game.journal) {
        std::istringstream line(entry);
        std::string phase;
        double x = -1;
        double y = -1;
        // Entries such as "frame" and "quit" carry no numbers, so the extraction fails and they
        // are passed over.
        if (line >> phase >> x >> y) {
            EXPECT_GE(x, 0.0) << entry;
            EXPECT_LE(x, 1080.0) << entry;
        }
    }
    EXPECT_EQ(game.journal.front().rfind("down ", 0), 0u);
    // The journal ends with the release, its frame and the quit, so the release is third from the
    // end.
    EXPECT_EQ(game.journal[game.journal.size() - 3].rfind("up ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Positions, ScriptDriverLaunchTest,
                         ::testing::Values(LaunchCase{0.0f, 0.0}, LaunchCase{0.0f, 1.2},
                                           LaunchCase{0.0f, -0.37}, LaunchCase{1.7f, -1.7},
                                           LaunchCase{-1.7f, 1.7}, LaunchCase{0.3f, 0.3005}));

TEST_F(ScriptDriverTest, LaunchPressesBesideTheUi) {
    game.held = Cube(0.0f);
    // Buttons across the whole width at the first two rows the gesture tries.
    game.uiAreas = {{0, 1380, 1080, 1520}};
    Play("launch 0.5\n");
    std::istringstream down(game.journal.front());
    std::string phase;
    double x = 0;
    double y = 0;
    down >> phase >> x >> y;
    // The first entry is the press. The driver must have moved it off the covered rows, and the
    // launch position must still come out right.
    EXPECT_FALSE(game.IsOverUi(x, y)) << game.journal.front();
    EXPECT_NEAR(game.launchedFrom.at(0), 0.5, 1e-3);
}

TEST_F(ScriptDriverTest, LaunchWithNothingHeldTapsTheLane) {
    Play("launch 1\n");
    // Press, frame, release, frame and quit: with nothing held there is no position to slide to,
    // so no move appears.
    ASSERT_EQ(game.journal.size(), 5u);
    EXPECT_EQ(game.journal[0], "down 540 1500");
    EXPECT_EQ(game.journal[2], "up 540 1500");
}

TEST_F(ScriptDriverTest, LaunchStillLiftsWhenTheFieldRefusesMoves) {
    game.held = Cube(0.0f);
    game.acceptsMoves = false;
    Play("launch 1\n");
    EXPECT_EQ(game.launchedFrom, (std::vector<double>{0.0}));
    // The item does not follow the finger here, so the driver must give up correcting after a few
    // frames and still release.
    EXPECT_LE(game.frames, 3);
}

TEST_F(ScriptDriverTest, LaunchOnALaneCoveredByUiIsBadInput) {
    game.uiAreas = {{0, 0, 1080, 1920}};
    const ScriptError error = PlayFailing("launch 0\n");
    EXPECT_EQ(error.code(), ExitCode::BadInput);
    EXPECT_EQ(std::string(error.what()),
              "s:1: launch: every point of the lane is covered by the UI");
    // The error comes before the first frame, so no finger is left down on the game.
    EXPECT_EQ(game.frames, 0);
}

}  // namespace
}  // namespace cl::app
