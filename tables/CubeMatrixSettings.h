/*
 * Binds the row type to the generic table, which supplies loading, lookup and enumeration.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/CubeMatrixSetting.h"
#include "tables/TableSettings.h"

namespace AppSettings {

/// The rows of "CubeMatrix.bytes" by `id`.
class CubeMatrixSettings : public TableSettings<CubeMatrixSettings, CubeMatrixSetting> {
public:
    static constexpr std::string_view ClassName = "CubeMatrixSettings";
    // `TableFiles` drops the extension, so this reads resource "Setting/CubeMatrix".
    static inline const std::vector<std::string> TabFilePaths{"CubeMatrix.bytes"};
};

}  // namespace AppSettings
