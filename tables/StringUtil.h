#pragma once

#include <string>
#include <string_view>

namespace Vyx {

/// Small text helpers shared by the game's layers.
class StringUtil {
public:
    /// The text before its first "."; a text without a dot (or an empty one) comes back unchanged.
    static std::string WithoutExtension(std::string_view text);
};

}  // namespace Vyx
