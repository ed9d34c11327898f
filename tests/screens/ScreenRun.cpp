/*
 * Runs the game binary as a child process through the shell and gathers what it leaves behind.
 * RunGame() writes the script and preferences into the caller's folder, builds one command line,
 * waits for it to end, then reads the log, the output and the screenshot back into a RunResult.
 * Failures are reported in that result, for the caller to judge.
 */
#include "ScreenRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "XvfbServer.h"

namespace screens {
namespace {

namespace fs = std::filesystem;

/// How the game finds a display: the suite's Xvfb, else no X server at all.
std::string VideoEnvironment() {
    // Started by the first run that needs it and kept until the process exits, so later runs share
    // one display.
    static const XvfbServer server;
    if (server.display().empty()) {
        return "SDL_VIDEODRIVER=offscreen ";
    }
    return "SDL_VIDEODRIVER=x11 DISPLAY=" + server.display() + " ";
}

}  // namespace

bool RunResult::NoWindow() const {
    return log.find("Window: no display") != std::string::npos ||
           log.find("no display;") != std::string::npos;
}

// In "last frame 12 draw calls" the digits after the key give 12; without digits, or with other
// text after them, the answer is -1. Only the first "last frame " in the log is looked at.
int DrawCallsIn(const std::string& log) {
    const std::string key = "last frame ";
    const size_t at = log.find(key);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t start = at + key.size();
    size_t end = start;
    while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end]))) {
        ++end;
    }
    if (end == start || log.compare(end, 11, " draw calls") != 0) {
        return -1;
    }
    return std::stoi(log.substr(start, end - start));
}

RunResult RunGame(const fs::path& dir, const RunRequest& request, const Shape& shape) {
    const fs::path data = dir / "data";
    // With empty prefs the data folder is left as it is, including what an earlier run in the same
    // `dir` saved there.
    if (!request.prefs.empty()) {
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << request.prefs;
    }
    const fs::path scriptFile = dir / (request.name + ".script");
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(scriptFile) << request.script;
    const fs::path png = dir / (request.name + "-" + shape.name + ".png");
    const fs::path log = dir / (request.name + ".log");
    const fs::path out = dir / (request.name + ".out");
    // An old picture must go first, or a run that draws none would return it as its own.
    fs::remove(png);
    std::ostringstream command;
    // The GL driver and fontconfig keep allocations the leak checker cannot attribute once
    // they are unloaded; the game's own leaks are checked by the headless runs.
    command << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " << VideoEnvironment()
            << request.environment << "CUBELANE_WINDOW_SIZE=" << shape.width << 'x' << shape.height
            << " '" << CUBELANE_BINARY << "' --seed 3 --data-dir '" << data.string()
            << "' --script '" << scriptFile.string() << "'";
    if (request.screenshot) {
        command << " --screenshot '" << png.string() << "'";
    }
    command << " >'" << out.string() << "' 2>'" << log.string() << "'";
    RunResult result;
    const int status = std::system(command.str().c_str());
    // -1 stands for a shell that could not be started or was ended by a signal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    result.log = text.str();
    std::stringstream printed;
    printed << std::ifstream(out).rdbuf();
    result.output = printed.str();
    result.drawCalls = DrawCallsIn(result.log);
    if (request.screenshot && fs::exists(png)) {
        result.image = engine::ReadImage(png.string());
        if (const char* keep = std::getenv("CUBELANE_KEEP_SCREENS")) {
            fs::copy_file(png, fs::path(keep) / png.filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    return result;
}

ScratchDir::ScratchDir(const std::string& prefix)
    : path_(fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all does not throw filesystem errors, which must not leave a
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace screens
