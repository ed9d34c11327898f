// The entry points of the windowed module, looked up by name once the binary has loaded it.
#include "app/WindowedGame.h"
#include "app/WindowedLauncher.h"

extern "C" {

extern const char cubelane_windowed_build[];
const char cubelane_windowed_build[] = CUBELANE_BUILD_ID;

int cubelane_run_windowed_game(const cl::app::LaunchOptions& options,
                               const std::optional<cl::app::Script>& script, std::ostream& out,
                               std::ostream& err) {
    return cl::app::RunWindowedGame(options, script, out, err);
}

}  // extern "C"

static_assert(std::is_same_v<decltype(cubelane_run_windowed_game), cl::app::WindowedEntry>);
