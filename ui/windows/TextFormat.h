#pragma once

#include <string>
#include <string_view>

namespace Vyx {

/// Puts `value` in place of every "{0}" of a table text.
inline std::string FormatText(std::string_view text, std::string_view value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("{0}"); at != std::string_view::npos;
         at = text.find("{0}", from)) {
        out.append(text.substr(from, at - from)).append(value);
        from = at + 3;
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace Vyx
