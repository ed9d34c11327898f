#pragma once

#include <string>

namespace AppSettings {

/// A text id from a table cell, resolved in the player's language at each read.
class Lang {
public:
    Lang() = default;
    explicit Lang(std::string str) : data(std::move(str)) {}

    /// The text of localisation row `data` (not an integer → row 0) in the current language.
    std::string Data() const;

    std::string data;
};

}  // namespace AppSettings
