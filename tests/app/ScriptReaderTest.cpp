/*
 * Parses script text into commands and checks both outcomes. Rejected lines must end in a
 * ScriptError whose message gives the source name, the line number and the exact complaint;
 * accepted lines must give commands with the right kind and arguments. The bad lines run as a
 * parameterised test, one case for each table row, while plain tests cover good scripts, comments
 * and line endings, standard input and unreadable files. Message texts are compared in full, so
 * rewording one in the reader means changing it here too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptError.h"
#include "app/ScriptReader.h"

namespace cl::app {
namespace {

// One rejected script line and its expected complaint. The message leaves out the "play.txt:3: "
// prefix, which the test adds itself.
struct BadLine {
    const char* line;
    const char* message;
};

class ScriptReaderBadLineTest : public ::testing::TestWithParam<BadLine> {};

// The bad line sits on line 3 behind a comment and a blank line, so the number must count them.
TEST_P(ScriptReaderBadLineTest, NamesFileAndLine) {
    // The valid "dump" after the bad line shows that a good command further down does not save the
    // script.
    const std::string text = std::string("# start\n\n") + GetParam().line + "\ndump\n";
    try {
        ScriptReader::Parse(text, "play.txt");
        // Reached only when Parse returns normally. FAIL records the failure and leaves the test
        // without throwing, so the catch below does not see it.
        FAIL() << "accepted: " << GetParam().line;
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.code(), ExitCode::BadInput);
        EXPECT_EQ(std::string(error.what()), std::string("play.txt:3: ") + GetParam().message);
    }
}

// Several rows sit just past a limit: 1081 against 1080, -0.5 against 0, 1.8 against 1.7. Others
// hold text that C number parsing would accept, such as "nan", "inf" and "0x10", and that the
// reader must refuse by itself. 99999999999 does not fit in 32 bits, so it must be refused and not
// wrapped into range. "waitfor" with no known condition lists all four forms, while a known
// condition with wrong arguments shows only its own form. "Dump" shows that command names are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptReaderBadLineTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"Dump", "unknown command 'Dump'"},
        BadLine{"frames", "usage: frames N"}, BadLine{"frames 2 3", "usage: frames N"},
        BadLine{"frames -1", "frame count '-1' is not a whole number from 0 to 10000000"},
        BadLine{"frames 1.5", "frame count '1.5' is not a whole number from 0 to 10000000"},
        BadLine{"frames 99999999999",
                "frame count '99999999999' is not a whole number from 0 to 10000000"},
        BadLine{"wait soon", "seconds 'soon' is not a number"},
        BadLine{"wait -1", "seconds -1 is outside 0 .. 86400"},
        BadLine{"wait nan", "seconds 'nan' is not a number"},
        BadLine{"wait inf", "seconds 'inf' is not a number"},
        BadLine{"waitfor",
                "usage: waitfor window NAME [T] | waitfor closed NAME [T] | waitfor ready [T] | "
                "waitfor still [T]"},
        BadLine{"waitfor window", "usage: waitfor window NAME [T]"},
        BadLine{"waitfor closed A 1 2", "usage: waitfor closed NAME [T]"},
        BadLine{"waitfor ready 1 2", "usage: waitfor ready [T]"},
        BadLine{"waitfor still x", "seconds 'x' is not a number"},
        BadLine{"waitfor sunrise",
                "waitfor: unknown condition 'sunrise'; usage: waitfor window NAME [T] | waitfor "
                "closed NAME [T] | waitfor ready [T] | waitfor still [T]"},
        BadLine{"press 10", "usage: press X Y"}, BadLine{"tap 1 2 3", "usage: tap X Y"},
        BadLine{"move 1081 5", "x 1081 is outside 0 .. 1080"},
        BadLine{"release 5 -0.5", "y -0.5 is outside 0 .. 1920"},
        BadLine{"press 0x10 5", "x '0x10' is not a number"}, BadLine{"launch", "usage: launch X"},
        BadLine{"launch 1.8", "lane position 1.8 is outside -1.7 .. 1.7"},
        BadLine{"click", "usage: click PATH"},
        BadLine{"click /btn", "path '/btn' has an empty step"},
        BadLine{"ui MainWindow//btn", "path 'MainWindow//btn' has an empty step"},
        BadLine{"ui @Play", "path '@Play' must start with a window name"},
        BadLine{"click MainWindow/@", "path 'MainWindow/@' has an '@' without a text"},
        BadLine{"dump now", "usage: dump"}, BadLine{"quit 0", "usage: quit"}));

// The script has one command to a line, so c[i] below is the command on line i + 1. Coordinates
// differ from each other, which would expose swapped x and y.
TEST(ScriptReaderTest, ReadsEveryCommand) {
    const Script script = ScriptReader::Parse(
        "frames 12\nwait 0.5\nwaitfor window MainWindow\nwaitfor closed LoadingWindow 3\n"
        "waitfor ready 2.5\nwaitfor still\npress 1 2\nmove 3 4\nrelease 5 6\ntap 1080 1920\n"
        "click GameOverWindow/@No, thanks\nlaunch -1.7\npause\nresume\nlowmemory\ndump\n"
        "ui MainWindow/btnBomb\nevents\nquit\n",
        "s");
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(script.commands.size(), 19u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Frames);
    EXPECT_EQ(c[0].frames, 12);
    EXPECT_EQ(c[1].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);
    EXPECT_EQ(c[2].kind, CommandKind::WaitForWindow);
    EXPECT_EQ(c[2].window, "MainWindow");
    // No time was written on this line, so the default limit applies. The "waitfor still" check
    // further down expects 10.0 as a plain number, so changing the constant breaks that line and
    // not this one.
    EXPECT_DOUBLE_EQ(c[2].seconds, ScriptReader::kDefaultWaitLimit);
    EXPECT_EQ(c[3].kind, CommandKind::WaitForClosed);
    // The time follows the window name here, but comes straight after the condition in "waitfor
    // ready 2.5".
    EXPECT_DOUBLE_EQ(c[3].seconds, 3.0);
    EXPECT_EQ(c[4].kind, CommandKind::WaitForReady);
    EXPECT_DOUBLE_EQ(c[4].seconds, 2.5);
    EXPECT_EQ(c[5].kind, CommandKind::WaitForStill);
    EXPECT_DOUBLE_EQ(c[5].seconds, 10.0);
    EXPECT_EQ(c[6].kind, CommandKind::Press);
    EXPECT_EQ(c[7].kind, CommandKind::Move);
    EXPECT_EQ(c[8].kind, CommandKind::Release);
    EXPECT_DOUBLE_EQ(c[8].x, 5.0);
    EXPECT_DOUBLE_EQ(c[8].y, 6.0);
    // "tap 1080 1920" lies exactly on both upper limits, so the ranges include their ends; the
    // table above rejects 1081.
    EXPECT_EQ(c[9].kind, CommandKind::Tap);
    EXPECT_EQ(c[10].kind, CommandKind::Click);
    EXPECT_EQ(c[10].path.window, "GameOverWindow");
    ASSERT_EQ(c[10].path.steps.size(), 1u);
    // The path runs to the end of the line, so the space and comma stay in the name. The leading
    // "@" is dropped from the name and recorded as byText.
    EXPECT_EQ(c[10].path.steps[0].name, "No, thanks");
    EXPECT_TRUE(c[10].path.steps[0].byText);
    EXPECT_EQ(c[11].kind, CommandKind::Launch);
    // Launch keeps its lane position in x, and -1.7 is the lowest value accepted.
    EXPECT_DOUBLE_EQ(c[11].x, -1.7);
    EXPECT_EQ(c[12].kind, CommandKind::Pause);
    EXPECT_EQ(c[13].kind, CommandKind::Resume);
    EXPECT_EQ(c[14].kind, CommandKind::LowMemory);
    EXPECT_EQ(c[15].kind, CommandKind::Dump);
    EXPECT_EQ(c[16].kind, CommandKind::Ui);
    // The path also keeps its text as the script had it, beside the split window and steps.
    EXPECT_EQ(c[16].path.written, "MainWindow/btnBomb");
    EXPECT_FALSE(c[16].path.steps[0].byText);
    EXPECT_EQ(c[17].kind, CommandKind::Events);
    EXPECT_EQ(c[18].kind, CommandKind::Quit);
}

TEST(ScriptReaderTest, CommentsBlanksAndLineEndings) {
    const Script script = ScriptReader::Parse(
        "  # a comment\r\n\r\n\tframes 2   # two more\r\nclick Shop/@#1\n   \ndump", "s");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].frames, 2);
    EXPECT_EQ(script.commands[0].line, 3);
    // The stored text has lost the leading tab, the trailing comment with the spaces before it,
    // and the carriage return.
    EXPECT_EQ(script.commands[0].text, "frames 2");
    // "#" inside a word is part of it: a button titled "#1".
    EXPECT_EQ(script.commands[1].path.steps[0].name, "#1");
    // The last line has no line break and must still be read.
    EXPECT_EQ(script.commands[2].line, 6);
}

// The name "-" makes ReadFile take the given stream, and errors then call the source "<stdin>".
TEST(ScriptReaderTest, DashReadsStandardInput) {
    std::istringstream in("frames 1\nbogus\n");
    try {
        ScriptReader::ReadFile("-", in);
        FAIL() << "bad line accepted";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "<stdin>:2: unknown command 'bogus'");
    }
    // A fresh stream, since the first one has already been read from.
    std::istringstream good("dump\n");
    EXPECT_EQ(ScriptReader::ReadFile("-", good).commands.size(), 1u);
}

TEST(ScriptReaderTest, FileThatCannotBeReadIsBadInput) {
    std::istringstream unused;
    // The second name is a directory. On Linux opening one for reading can succeed and only the
    // read fails, so checking the open alone would not be enough. The loop variable is a
    // std::string so that the message can be appended to it.
    for (const std::string name : {"/no/such/script.txt", "/tmp"}) {
        try {
            ScriptReader::ReadFile(name, unused);
            FAIL() << name;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.code(), ExitCode::BadInput);
            EXPECT_EQ(std::string(error.what()), name + ": cannot open the script");
        }
    }
}

}  // namespace
}  // namespace cl::app
