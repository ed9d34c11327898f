#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl::app {

/// A UI element named from its window down: "MainWindow/btnSetting" or "GameOverWindow/@Continue".
struct UiPath {
    /// One step below the window: a child by name, or (written "@TEXT") the first child whose
    /// title or text is `text`.
    struct Step {
        std::string name;
        bool byText = false;
    };

    std::string window;
    std::vector<Step> steps;
    /// The path as the script wrote it.
    std::string written;

    /// Nothing (with `error` set) for an empty window name, an empty step or a bare "@".
    static std::optional<UiPath> Parse(std::string_view text, std::string* error);
};

}  // namespace cl::app
