#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Vyx {

/// The preference-store side of SaveGame<T>, shared by every record type: keys, the double
/// Base64 form, reading, writing and the error lines.
class SaveStore {
public:
    static constexpr std::string_view KEY_PREFIX = "PlayerPrefs_Persist_Data_";
    /// Where unreadable stored values are kept before the next save replaces them: under
    /// key + BROKEN_SUFFIX + ".N", N counting up; only the newest few stay.
    static constexpr std::string_view BROKEN_SUFFIX = ".broken";
    static constexpr std::size_t KEPT_BROKEN_VALUES = 3;

    static std::string Key(std::string_view typeName);

    static std::string EncodeTwice(std::string_view text);
    static std::optional<std::string> DecodeTwice(std::string_view text, std::string* error);

    /// The record's JSON under `key`: nothing when the value is missing or blank; plain JSON as
    /// stored when it begins with "{"; otherwise decoded. Throws SaveFormatError on bad Base64.
    static std::optional<std::string> ReadJson(const std::string& key);

    /// Stores the encoded JSON and flushes the store. On failure the old value is put back and a
    /// SaveFormatError is thrown.
    static void WriteJson(const std::string& key, std::string_view json);

    /// Logs the load error and keeps the unreadable value aside under a new numbered key (the
    /// same value as the newest kept one is not kept twice).
    static void ReportLoadFailure(const std::string& key, const std::exception& failure);
    static void ReportSaveFailure(const std::exception& failure);
};

}  // namespace Vyx
