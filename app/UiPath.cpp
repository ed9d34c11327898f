/*
 * Cuts a written path at its slashes into a window name and the steps below it, marking the steps
 * that search by text. Only the form is checked here; whether such elements exist shows when the
 * path is walked.
 */
#include "app/UiPath.h"

namespace cl::app {
namespace {

// Empty pieces are kept so that Parse can refuse them: "a//b" gives an empty middle piece and "a/"
// an empty last one.
std::vector<std::string_view> SplitSteps(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        // After the last slash the count is far larger than what is left, and substr cuts it off
        // at the end of the text.
        parts.push_back(text.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

}  // namespace

std::optional<UiPath> UiPath::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<UiPath> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    const auto parts = SplitSteps(text);
    UiPath path;
    path.written = std::string(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.empty()) {
            return fail("path '" + path.written + "' has an empty step");
        }
        const bool byText = part.front() == '@';
        if (i == 0) {
            if (byText) {
                return fail("path '" + path.written + "' must start with a window name");
            }
            path.window = std::string(part);
            continue;
        }
        if (byText && part.size() == 1) {
            return fail("path '" + path.written + "' has an '@' without a text");
        }
        // "@Continue" is stored as "Continue" with `byText` set; "btnSetting" is stored unchanged.
        path.steps.push_back({std::string(byText ? part.substr(1) : part), byText});
    }
    return path;
}

}  // namespace cl::app
