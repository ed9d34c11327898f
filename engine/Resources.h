#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The app's resources, loaded by path relative to one root folder ("Setting/CubeMatrix").
/// A path may leave out the file's extension, as the game's paths do.
class Resources {
public:
    /// The root folder; defaults to the source tree's resources/ or CUBELANE_RESOURCES.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// The file a resource path names, or nothing when the path is unsafe or no file matches.
    static std::optional<std::filesystem::path> Find(std::string_view path);

    /// The whole text of a resource; nothing (and a logged error) when it is missing.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
