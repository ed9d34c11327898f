#pragma once

#include <stdexcept>
#include <string>

namespace AppSettings {

/// Faulty table data: a broken file format, a cell that is not an integer, a duplicate key.
/// It ends the load of that table; the settings classes catch and log it.
class TableError : public std::runtime_error {
public:
    explicit TableError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace AppSettings
