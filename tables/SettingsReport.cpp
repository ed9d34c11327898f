/*
 * Builds the messages of the generic table; three methods write to the engine log, while the
 * duplicate-key one returns its text for the caller to throw.
 */
#include "tables/SettingsReport.h"

#include "engine/Log.h"

namespace AppSettings {

// `rowCount` is what the table holds after the load, including rows whose keys have gone from the
// file.
void SettingsReport::Reloaded(std::string_view fullName, int rowCount, int reloadCount) {
    engine::Log::Info("Reload settings: " + std::string(fullName) + ", Row Count: " +
                      std::to_string(rowCount) + ", Reload Count: " + std::to_string(reloadCount));
}

void SettingsReport::LoadFailed(std::string_view fullName, std::string_view what) {
    engine::Log::Error("Load settings failed: " + std::string(fullName) + ": " + std::string(what));
}

// With 2 cells where 4 are read, the line says "2 cells of 4".
void SettingsReport::ShortRow(std::string_view fileName, int rowNumber, size_t cells,
                              size_t columns) {
    engine::Log::Error("table " + std::string(fileName) + ", row " + std::to_string(rowNumber) +
                       ": " + std::to_string(cells) + " cells of " + std::to_string(columns) +
                       ", the missing ones read as empty");
}

std::string SettingsReport::DuplicateKey(std::string_view className, std::string_view fileName,
                                         int key) {
    return "DuplicateKey, Class: " + std::string(className) + ", File: " + std::string(fileName) +
           ", Key: " + std::to_string(key);
}

}  // namespace AppSettings
