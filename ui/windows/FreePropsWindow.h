#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/FWindow.h"

namespace gui {
class GButton;
}

namespace Vyx::FreeProps {

/// Offers one bomb or one magnet for a rewarded ad.
class FreePropsWindow : public FWindow {
public:
    static constexpr const char* PageBomb = "bomb";
    static constexpr const char* PageMagnet = "magnet";

    const std::string& page() const { return _page; }

    void ShowAd();
    void AdReward();

protected:
    void OnInit() override;
    void InitLocalization() override;

private:
    /// The ad record of the page; none for an unknown page.
    std::optional<std::string_view> Record() const;

    gui::GButton* _close = nullptr;
    gui::GButton* _getItem = nullptr;
    std::string _page;
    bool _hadClick = false;
    bool _rewarded = false;
};

}  // namespace Vyx::FreeProps
