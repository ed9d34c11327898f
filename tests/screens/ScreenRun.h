#pragma once

#include <filesystem>
#include <string>

#include "engine/gl/Image.h"

namespace screens {

/// Under the thread sanitizer a windowed run draws through Mesa's software renderer, whose own
/// threads it cannot follow: it reports races there and the pictures come out late or blank. The
/// release and address sanitizer runs check the screens.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderThreadSanitizer = true;
#else
inline constexpr bool kUnderThreadSanitizer = false;
#endif
inline constexpr const char* kThreadSanitizerSkip =
    "windowed runs are checked by the release and address builds";

/// A scratch folder of this test process: made at once, removed with all it holds at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A screen shape in window points.
struct Shape {
    const char* name;
    int width;
    int height;
};

/// One scripted windowed run of the game.
struct RunRequest {
    std::string name;
    std::string script;
    /// prefs.json written into a fresh data folder first, when not empty.
    std::string prefs;
    /// Extra "NAME=value " assignments for the game's environment.
    std::string environment;
    bool screenshot = true;
};

struct RunResult {
    engine::Image image;
    std::string log;
    /// What the game printed on standard output (the lines of `dump` and `ui`).
    std::string output;
    int exitCode = -1;
    /// From the game's closing "last frame N draw calls" line; -1 without one.
    int drawCalls = -1;

    /// The machine gave the game no GL window (the caller skips, never passes).
    bool NoWindow() const;
};

/// Runs the game binary in a window over `request.script` in `dir`: on a private Xvfb server
/// shared by the process, or SDL's offscreen driver when Xvfb cannot start. With
/// CUBELANE_KEEP_SCREENS=DIR the screenshot is also copied there as NAME-SHAPE.png.
RunResult RunGame(const std::filesystem::path& dir, const RunRequest& request, const Shape& shape);

/// The count of a "last frame N draw calls" line in `log`, or -1.
int DrawCallsIn(const std::string& log);

}  // namespace screens
