/*
 * Names the file and row type; the base class does the loading and lookup.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/CubeTipSetting.h"
#include "tables/TableSettings.h"

namespace AppSettings {

/// The rows of "CubeTip.bytes" by `Id`.
class CubeTipSettings : public TableSettings<CubeTipSettings, CubeTipSetting> {
public:
    static constexpr std::string_view ClassName = "CubeTipSettings";
    // Several files would be loaded in list order into one set of keys.
    static inline const std::vector<std::string> TabFilePaths{"CubeTip.bytes"};
};

}  // namespace AppSettings
