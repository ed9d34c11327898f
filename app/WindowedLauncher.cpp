#include "app/WindowedLauncher.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "app/ExitCode.h"

namespace cl::app {
namespace {

namespace fs = std::filesystem;

// Where the module is looked for: beside the binary (the build tree), then the install's lib
// folder relative to the binary. Only the binary's own location is used, never outside input.
std::optional<fs::path> FindModule(std::ostream& err) {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        err << "cubelane: cannot find the windowed module: /proc/self/exe: " << error.message()
            << '\n';
        return std::nullopt;
    }
    const fs::path dir = binary.parent_path();
    for (const fs::path& candidate :
         {dir / CUBELANE_WINDOWED_MODULE,
          dir / CUBELANE_WINDOWED_MODULE_FROM_BIN / CUBELANE_WINDOWED_MODULE}) {
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    err << "cubelane: cannot start a window: " << CUBELANE_WINDOWED_MODULE << " is neither beside "
        << binary.string() << " nor in "
        << (dir / CUBELANE_WINDOWED_MODULE_FROM_BIN).lexically_normal().string() << '\n';
    return std::nullopt;
}

// The module stays loaded until exit: its code may still run from exit-time destructors.
WindowedEntry* LoadModule(std::ostream& err) {
    const auto path = FindModule(err);
    if (!path) {
        return nullptr;
    }
    // Lazy: binding every function of the module and its 70 libraries up front costs the window's
    // start a few milliseconds; a module of another build is turned away just below.
    void* module = dlopen(path->c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        err << "cubelane: cannot start a window: " << dlerror() << '\n';
        return nullptr;
    }
    const auto* build = static_cast<const char*>(dlsym(module, kWindowedBuildName));
    if (build == nullptr || std::strcmp(build, CUBELANE_BUILD_ID) != 0) {
        err << "cubelane: cannot start a window: " << path->string()
            << " belongs to another build of the game\n";
        return nullptr;
    }
    auto* entry = reinterpret_cast<WindowedEntry*>(dlsym(module, kWindowedEntryName));
    if (entry == nullptr) {
        err << "cubelane: cannot start a window: " << path->string() << " has no "
            << kWindowedEntryName << '\n';
    }
    return entry;
}

}  // namespace

int LaunchWindowedGame(const LaunchOptions& options, const std::optional<Script>& script,
                       std::ostream& out, std::ostream& err) {
    WindowedEntry* entry = LoadModule(err);
    if (entry == nullptr) {
        return ToInt(ExitCode::Failure);
    }
    return entry(options, script, out, err);
}

}  // namespace cl::app
