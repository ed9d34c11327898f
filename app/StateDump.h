#pragma once

#include <string>
#include <vector>

#include "app/GameView.h"

namespace cl::app {

/// The one-line JSON texts of `dump`, `ui` and `events`; member names and order are public.
class StateDump {
public:
    static std::string State(const GameView& game);
    static std::string Ui(const UiPath& path, const UiElement& element);
    static std::string Events(const std::vector<SdkCall>& calls);
};

}  // namespace cl::app
