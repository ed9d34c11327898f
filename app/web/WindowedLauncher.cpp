// In the browser the game is one static binary: the windowed run is called directly.
#include "app/WindowedLauncher.h"

#include "app/WindowedGame.h"

namespace cl::app {

int LaunchWindowedGame(const LaunchOptions& options, const std::optional<Script>& script,
                       std::ostream& out, std::ostream& err) {
    return RunWindowedGame(options, script, out, err);
}

}  // namespace cl::app
