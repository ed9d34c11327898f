/*
 * Finds resource files by relative path under two root folders and reads them whole. Each root is
 * worked out on first use, from an environment variable, then the installed layout, then a path
 * fixed at build time, and stays until a setter replaces it. Find checks the path, then searches
 * the main root before the generated one; LoadText builds on Find and logs what went wrong.
 */
#include "engine/Resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

// An installed binary sits in PREFIX/bin with its resources in PREFIX/share/cubelane/resources
// (sound clips included); a binary in the build tree has none there.
std::filesystem::path InstalledRoot() {
    std::error_code error;
    // The link names the running binary on Linux. Where it can't be read, error is set instead of
    // an exception thrown, and the empty path means not installed.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    // The first parent_path drops the binary's name and the second drops bin, which leaves PREFIX.
    std::filesystem::path root = self.parent_path().parent_path() / "share/cubelane/resources";
    return std::filesystem::is_directory(root, error) ? root : std::filesystem::path();
}

std::filesystem::path DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("CUBELANE_RESOURCES"); env != nullptr && *env != '\0') {
        return env;
    }
    if (std::filesystem::path installed = InstalledRoot(); !installed.empty()) {
        return installed;
    }
    return CUBELANE_SOURCE_RESOURCES;
}

std::filesystem::path& RootPath() {
    // Initialized once, on the first call, so later changes to the environment have no effect.
    // Root() hands out a reference to this object, which therefore shows a later SetRoot as well.
    static std::filesystem::path root = DefaultRoot();
    return root;
}

std::filesystem::path DefaultGeneratedRoot() {
    if (const char* env = std::getenv("CUBELANE_GENERATED_RESOURCES");
        env != nullptr && *env != '\0') {
        return env;
    }
    if (!InstalledRoot().empty()) {
        return {};  // installed: the clips are under the one root
    }
    return CUBELANE_GENERATED_RESOURCES;
}

std::filesystem::path& GeneratedRootPath() {
    static std::filesystem::path root = DefaultGeneratedRoot();
    return root;
}

// Resource paths come from tables and packages: keep them inside the root.
bool IsSafe(const std::filesystem::path& relative) {
    // Joining an absolute path to a root with operator/ would drop the root, so such paths are
    // refused here.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    // Compares whole components: "a/../b" is refused even though it ends up inside the root, while
    // "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Tried in this order, so with both x.bytes and x.json present, "x" finds x.bytes.
constexpr std::array<std::string_view, 4> kExtensions{".bytes", ".json", ".txt", ".wav"};

std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& root,
                                               const std::filesystem::path& relative) {
    // An empty root means there is no such folder; joined as it is, it would search the working
    // directory.
    if (root.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path exact = root / relative;
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) {
        return exact;
    }
    for (const std::string_view extension : kExtensions) {
        std::filesystem::path candidate = exact;
        // Appends to the name rather than replacing an extension, so "level.1" is tried as
        // "level.1.bytes".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

void Resources::SetGeneratedRoot(std::filesystem::path root) {
    GeneratedRootPath() = std::move(root);
}

const std::filesystem::path& Resources::GeneratedRoot() {
    return GeneratedRootPath();
}

// A file in the main root hides one of the same path in the generated root. A refused path is
// logged here, but a missing file is not; that is left to the caller.
std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    const std::filesystem::path relative(path);
    if (!IsSafe(relative)) {
        Log::Error(std::string("resource path refused: ") + std::string(path));
        return std::nullopt;
    }
    if (auto found = FindUnder(RootPath(), relative)) {
        return found;
    }
    return FindUnder(GeneratedRootPath(), relative);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path);
    if (!file) {
        Log::Error(std::string("resource not found: ") + std::string(path));
        return std::nullopt;
    }
    // Binary mode keeps every byte as stored, with no newline translation. An empty file gives an
    // empty string, not nullopt.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("resource unreadable: " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
