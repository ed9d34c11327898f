#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The app's resources, loaded by path relative to the root folder ("Setting/CubeMatrix"), then
/// to the folder of resources made at build time (the sound clips). A path may leave out the
/// file's extension, as the game's paths do.
class Resources {
public:
    /// The root folder: CUBELANE_RESOURCES, else an installed binary's
    /// ../share/cubelane/resources, else the source tree's resources/.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    /// The build's generated resources: CUBELANE_GENERATED_RESOURCES, else none for an
    /// installed binary (they are installed under the root), else the build tree's generated/.
    static void SetGeneratedRoot(std::filesystem::path root);
    static const std::filesystem::path& GeneratedRoot();

    /// The file a resource path names, or nothing when the path is unsafe or no file matches.
    static std::optional<std::filesystem::path> Find(std::string_view path);

    /// The whole text of a resource; nothing (and a logged error) when it is missing.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
