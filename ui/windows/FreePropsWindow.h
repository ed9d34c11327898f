#pragma once

#include <memory>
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
    /// One item per window, however often the ad layer reports the reward, and even when it
    /// reports it after the window closed.
    std::shared_ptr<bool> _rewarded = std::make_shared<bool>(false);
};

}  // namespace Vyx::FreeProps
