#include "app/CubeLaneApp.h"

#include <filesystem>
#include <istream>
#include <ostream>

#include "app/Autoplay.h"
#include "app/ExitCode.h"
#include "app/HeadlessGame.h"
#include "app/QuitSignals.h"
#include "app/ScriptDriver.h"
#include "app/ScriptError.h"
#include "app/ScriptReader.h"
#include "app/WindowedLauncher.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace cl::app {
namespace {

/// Answers an error text when the data folder is neither there nor creatable.
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
        return "--data-dir: " + dir.string() + " is not a folder";
    }
    std::filesystem::create_directories(dir, error);
    if (error) {
        return "--data-dir: cannot create " + dir.string() + ": " + error.message();
    }
    return std::nullopt;
}

/// A run whose last save failed lost progress: that is a failure, whatever else went well.
int WithSaveOutcome(int code, std::ostream& err) {
    const auto& failed = engine::PlayerPrefs::Store().LastSaveError();
    if (!failed) {
        return code;
    }
    err << "cubelane: progress not saved: " << *failed << '\n';
    return code == ToInt(ExitCode::Done) ? ToInt(ExitCode::Failure) : code;
}

int RunGame(const LaunchOptions& options, const std::optional<Script>& script, std::ostream& out,
            std::ostream& err) {
    if (options.autoplay) {
        return RunAutoplay(options, out);  // the built-in player always runs headless
    }
    if (!options.headless) {
        return LaunchWindowedGame(options, script, out, err);
    }
    if (!script) {
        err << "cubelane: a headless run without --script plays nothing\n";
        return ToInt(ExitCode::Done);
    }
    HeadlessGame game(options);
    ScriptDriver(game, game, out).Run(*script);
    return ToInt(ExitCode::Done);
}

}  // namespace

int CubeLaneApp::Run(const LaunchOptions& options, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    engine::Log::SetLevel(options.logLevel);
    QuitSignals::Install(true);
    try {
        // The whole script is checked before the game starts, so a bad line plays nothing.
        std::optional<Script> script;
        try {
            if (options.script) {
                script = ScriptReader::ReadFile(*options.script, in);
            }
        } catch (const ScriptError&) {
            if (!QuitSignals::Received()) {
                throw;
            }
        }
        if (QuitSignals::Received()) {
            // Asked to quit while the script was still coming in: nothing played, nothing to save.
            return ToInt(ExitCode::Done);
        }
        QuitSignals::Install();
        if (const auto bad = PrepareDataDir(options.dataDir)) {
            err << "cubelane: " << *bad << '\n';
            return ToInt(ExitCode::BadInput);
        }
        return WithSaveOutcome(RunGame(options, script, out, err), err);
    } catch (const ScriptError& error) {
        err << error.what() << '\n';
        return WithSaveOutcome(ToInt(error.code()), err);
    } catch (const std::exception& error) {
        err << "cubelane: " << error.what() << '\n';
        return ToInt(ExitCode::Failure);
    }
}

}  // namespace cl::app
