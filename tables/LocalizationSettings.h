/*
 * Makes the localisation rows available by id through the generic table.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/LocalizationSetting.h"
#include "tables/TableSettings.h"

namespace AppSettings {

/// The rows of "Localization.bytes" by `Id`.
class LocalizationSettings : public TableSettings<LocalizationSettings, LocalizationSetting> {
public:
    static constexpr std::string_view ClassName = "LocalizationSettings";
    // The first access to the table loads this file; later lookups use the rows in memory.
    static inline const std::vector<std::string> TabFilePaths{"Localization.bytes"};
};

}  // namespace AppSettings
