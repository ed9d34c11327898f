#pragma once

#include <stdexcept>
#include <string>

namespace Vyx {

/// Why a stored record could not be read or written. `what()` is the short message; the
/// description adds the kind of failure and any detail, for the log.
class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(std::string kind, const std::string& message, std::string detail = {})
        : std::runtime_error(message), kind_(std::move(kind)), detail_(std::move(detail)) {}

    const std::string& Kind() const { return kind_; }
    std::string Description() const {
        std::string text = kind_ + ": " + what();
        if (!detail_.empty()) {
            text += " (" + detail_ + ")";
        }
        return text;
    }

private:
    std::string kind_;
    std::string detail_;
};

}  // namespace Vyx
