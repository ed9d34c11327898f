/*
 * Ties this row type to its file for the generic table's load and lookup.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/CubeTipsSetting.h"
#include "tables/TableSettings.h"

namespace AppSettings {

/// The rows of "CubeTips.bytes" by `Id`.
class CubeTipsSettings : public TableSettings<CubeTipsSettings, CubeTipsSetting> {
public:
    // Appears in the log lines and in the duplicate-key error.
    static constexpr std::string_view ClassName = "CubeTipsSettings";
    static inline const std::vector<std::string> TabFilePaths{"CubeTips.bytes"};
};

}  // namespace AppSettings
