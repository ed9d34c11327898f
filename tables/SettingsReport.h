#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace AppSettings {

/// The log lines and error texts of the settings tables, kept out of the template.
class SettingsReport {
public:
    /// Information line after every completed load.
    static void Reloaded(std::string_view fullName, int rowCount, int reloadCount);
    /// Error line for a load that ended with an error.
    static void LoadFailed(std::string_view fullName, std::string_view what);
    /// Error line for a row with fewer cells than the table reads.
    static void ShortRow(std::string_view fileName, int rowNumber, size_t cells, size_t columns);
    /// Text of the error raised for a duplicate primary key.
    static std::string DuplicateKey(std::string_view className, std::string_view fileName, int key);
};

}  // namespace AppSettings
