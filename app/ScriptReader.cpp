/*
 * Turns script text into a list of checked commands before any of them is played. ReadFile gathers
 * the bytes of a file or of standard input and hands them to Parse, which goes line by line: it
 * strips comments and blanks, lets Split cut the words and has ReadCommand turn them into one
 * command. The helpers know nothing of files or lines, so they throw a LineError holding the bare
 * message, and Parse turns it into a ScriptError with source and line number. The first bad line
 * ends the reading, so a caller gets a whole script or none.
 */
#include "app/ScriptReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "app/ScriptError.h"
#include "engine/AtomicFile.h"
#include "engine/portable/FloatChars.h"

namespace cl::app {
namespace {

// ReadFile's message spells this limit out in words, so the two must change together.
constexpr std::size_t kMaxScriptBytes = engine::MAX_INPUT_FILE_BYTES;

/// A mistake in the line being read; the reader adds the source and line number.
struct LineError {
    std::string message;
};

// The carriage return counts as a blank because Parse splits at '\n' alone: in a file with CRLF
// line ends each line still carries its '\r', and Trim takes it off.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A '#' inside a word is kept: "ui Main/item#2" stays whole, while "wait 2 # rest" becomes "wait 2
// " and leaves its last blank for Trim.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/// The words of a line and, for commands that take a path, the rest after the first word.
struct Words {
    std::vector<std::string_view> list;
    std::string_view afterFirst;
};

// The words are views into `line`, so the text must outlive them. Blanks inside `afterFirst`
// survive: "click GameOverWindow/@Play again" gives three words, but `afterFirst` is
// "GameOverWindow/@Play again".
Words Split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        // Trailing blanks bring the scan to the end with nothing between `start` and `i`; that
        // must not count as a word.
        if (i > start) {
            words.list.push_back(line.substr(start, i - start));
            if (words.list.size() == 1) {
                words.afterFirst = Trim(line.substr(i));
            }
        }
    }
    return words;
}

// The whole word has to be used up: for "2s" the conversion stops at the 's', `end` falls short
// and the word is refused. Infinity and NaN are refused here because NumberIn could not catch a
// NaN, for which both of its comparisons are false.
double Number(std::string_view word, std::string_view what) {
    double value = 0.0;
    const auto [end, ec] = engine::portable::FloatFromChars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
        throw LineError{std::string(what) + " '" + std::string(word) + "' is not a number"};
    }
    return value;
}

// Both limits are allowed values: with 0 .. 1080, the word "1080" passes and "1080.5" is refused.
double NumberIn(std::string_view word, std::string_view what, double low, double high) {
    const double value = Number(word, what);
    if (value < low || value > high) {
        std::ostringstream message;
        message << what << ' ' << word << " is outside " << low << " .. " << high;
        throw LineError{message.str()};
    }
    return value;
}

double Seconds(std::string_view word) {
    const double value = NumberIn(word, "seconds", 0.0, ScriptReader::kMaxSeconds);
    return value;
}

// Reads whole numbers only. "1.5" stops at the dot and is refused, "+5" fails because from_chars
// takes no plus sign, and a number too big for 64 bits comes back as an error code instead of
// wrapping.
std::int64_t FrameCount(std::string_view word) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < 0 ||
        value > ScriptReader::kMaxFrames) {
        throw LineError{"frame count '" + std::string(word) + "' is not a whole number from 0 to " +
                        std::to_string(ScriptReader::kMaxFrames)};
    }
    return value;
}

// Counts the arguments without the command word. The list must hold at least that word, or the
// subtraction would wrap round to a huge count.
void ExpectWords(const Words& words, std::size_t least, std::size_t most, std::string_view usage) {
    const std::size_t count = words.list.size() - 1;
    if (count < least || count > most) {
        throw LineError{"usage: " + std::string(usage)};
    }
}

void ReadPoint(const Words& words, ScriptCommand& command, std::string_view usage) {
    ExpectWords(words, 2, 2, usage);
    command.x = NumberIn(words.list[1], "x", 0.0, ScriptReader::kScreenWidth);
    command.y = NumberIn(words.list[2], "y", 0.0, ScriptReader::kScreenHeight);
}

// Takes the rest of the line instead of the second word, since a step such as "@Play again" may
// contain blanks. UiPath::Parse fills `error` whenever it answers nothing, and that text becomes
// the message for the line.
void ReadPath(const Words& words, ScriptCommand& command, std::string_view usage) {
    if (words.afterFirst.empty()) {
        throw LineError{"usage: " + std::string(usage)};
    }
    std::string error;
    auto path = UiPath::Parse(words.afterFirst, &error);
    if (!path) {
        throw LineError{error};
    }
    command.path = std::move(*path);
}

// The time limit sits at a different place in the two forms, which `limitAt` records. "waitfor
// window MainWindow 5" has four words, so word 3 is read as 5 seconds; "waitfor ready" has two,
// none at place 2, and gets the default of 10.
void ReadWaitFor(const Words& words, ScriptCommand& command) {
    constexpr std::string_view usage =
        "waitfor window NAME [T] | waitfor closed NAME [T] | waitfor ready [T] | waitfor still [T]";
    // Has to come before words.list[1] is read, as a bare "waitfor" has no second word.
    if (words.list.size() < 2) {
        throw LineError{"usage: " + std::string(usage)};
    }
    const std::string_view what = words.list[1];
    std::size_t limitAt = 2;
    if (what == "window" || what == "closed") {
        if (words.list.size() < 3 || words.list.size() > 4) {
            throw LineError{"usage: waitfor " + std::string(what) + " NAME [T]"};
        }
        command.kind = what == "window" ? CommandKind::WaitForWindow : CommandKind::WaitForClosed;
        command.window = std::string(words.list[2]);
        limitAt = 3;
    } else if (what == "ready" || what == "still") {
        if (words.list.size() > 3) {
            throw LineError{"usage: waitfor " + std::string(what) + " [T]"};
        }
        command.kind = what == "ready" ? CommandKind::WaitForReady : CommandKind::WaitForStill;
    } else {
        throw LineError{"waitfor: unknown condition '" + std::string(what) +
                        "'; usage: " + std::string(usage)};
    }
    command.seconds = words.list.size() > limitAt ? Seconds(words.list[limitAt])
                                                  : ScriptReader::kDefaultWaitLimit;
}

// Commands without arguments; a new one needs just a row here. The table is built on the first
// call, and its keys may be views because string literals live as long as the program.
const std::map<std::string_view, CommandKind, std::less<>>& PlainCommands() {
    static const std::map<std::string_view, CommandKind, std::less<>> commands{
        {"pause", CommandKind::Pause}, {"resume", CommandKind::Resume},
        {"quit", CommandKind::Quit},   {"lowmemory", CommandKind::LowMemory},
        {"dump", CommandKind::Dump},   {"events", CommandKind::Events},
    };
    return commands;
}

// Needs at least one word, which Parse ensures by skipping empty lines. Fields that a command does
// not use keep the defaults of ScriptCommand.
ScriptCommand ReadCommand(const Words& words) {
    ScriptCommand command;
    const std::string_view name = words.list.front();
    if (const auto plain = PlainCommands().find(name); plain != PlainCommands().end()) {
        ExpectWords(words, 0, 0, name);
        command.kind = plain->second;
    } else if (name == "frames") {
        ExpectWords(words, 1, 1, "frames N");
        command.kind = CommandKind::Frames;
        command.frames = FrameCount(words.list[1]);
    } else if (name == "wait") {
        ExpectWords(words, 1, 1, "wait S");
        command.kind = CommandKind::Wait;
        command.seconds = Seconds(words.list[1]);
    } else if (name == "waitfor") {
        ReadWaitFor(words, command);
    } else if (name == "press" || name == "move" || name == "release" || name == "tap") {
        // The last arm can stand for "tap" without a test because the enclosing condition lets
        // just these four names in. A fifth name added there needs its own arm here.
        command.kind = name == "press"     ? CommandKind::Press
                       : name == "move"    ? CommandKind::Move
                       : name == "release" ? CommandKind::Release
                                           : CommandKind::Tap;
        // The joined usage text is a temporary that lives until the call returns; ExpectWords
        // copies it into the message before that.
        ReadPoint(words, command, std::string(name) + " X Y");
    } else if (name == "launch") {
        ExpectWords(words, 1, 1, "launch X");
        command.kind = CommandKind::Launch;
        command.x = NumberIn(words.list[1], "lane position", -ScriptReader::kLaneHalfWidth,
                             ScriptReader::kLaneHalfWidth);
    } else if (name == "click" || name == "ui") {
        command.kind = name == "click" ? CommandKind::Click : CommandKind::Ui;
        ReadPath(words, command, std::string(name) + " PATH");
    } else {
        throw LineError{"unknown command '" + std::string(name) + "'"};
    }
    return command;
}

}  // namespace

Script ScriptReader::Parse(std::string_view text, const std::string& source) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command, and a
    // '#' behind it would no longer open the line.
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    Script script;
    script.source = source;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Counted before empty lines are skipped, so the number in a message agrees with what an
        // editor shows.
        ++lineNumber;
        // The last line may lack a newline: find then answers npos, min replaces it with the
        // text's size, and `start` moves past the end, which stops the loop. A newline at the very
        // end adds no further line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(WithoutComment(text.substr(start, end - start)));
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        try {
            ScriptCommand command = ReadCommand(Split(line));
            command.line = lineNumber;
            // The text is kept without its comment and outer blanks, as a copy that no longer
            // depends on the caller's buffer.
            command.text = std::string(line);
            script.commands.push_back(std::move(command));
        } catch (const LineError& error) {
            throw ScriptError(ExitCode::BadInput,
                              source + ":" + std::to_string(lineNumber) + ": " + error.message);
        }
    }
    return script;
}

Script ScriptReader::ReadFile(const std::string& name, std::istream& standardInput) {
    const bool fromStdin = name == "-";
    const std::string source = fromStdin ? "<stdin>" : name;
    std::ifstream file;
    if (!fromStdin) {
        std::error_code ignored;
        // On some platforms a stream opens a directory and fails only on reading, so directories
        // are sorted out first and end in the same "cannot open" error. The overload with an error
        // code keeps a failed lookup from throwing; opening the file then decides.
        if (!std::filesystem::is_directory(name, ignored)) {
            file.open(name, std::ios::binary);
        }
        if (!file.is_open()) {
            throw ScriptError(ExitCode::BadInput, source + ": cannot open the script");
        }
    }
    std::istream& in = fromStdin ? standardInput : file;
    std::string text;
    char chunk[4096];
    // The final read usually comes up short and sets the fail state though it did deliver bytes,
    // hence the look at gcount. A script of 5000 bytes arrives as 4096, then 904, and the next
    // read delivers nothing and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an endless standard input is stopped just past the limit
        // and does not fill the memory.
        if (text.size() > kMaxScriptBytes) {
            throw ScriptError(ExitCode::BadInput, source + ": the script is larger than 64 MiB");
        }
    }
    // Reaching the end sets the eof and fail bits but not the bad bit, so this singles out a real
    // read error.
    if (in.bad()) {
        throw ScriptError(ExitCode::BadInput, source + ": cannot read the script");
    }
    return Parse(text, source);
}

}  // namespace cl::app
