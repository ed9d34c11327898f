#pragma once

#include "ui/FWindow.h"

namespace gui {
class GComponent;
}

namespace Vyx::UI::Evaluate {

/// Asks for a star rating after the first 1024 and the first 16384, while the remote rating
/// switch is on. Five stars lead to the store page, fewer to a feedback mail.
class EvaluateWindow : public FWindow {
public:
    static constexpr int kStarCount = 5;

    /// Opens the rating window when it is due for this cube; answers whether it did.
    static bool checkShow(int cubeNumber);

    int selectStarCount() const { return selectStar; }

    void OnClickClose();
    void ClickGp();
    void ClickFeedback();
    void OnClickStar(int index);

protected:
    void OnInit() override;

private:
    int openType() const;
    void ShowStar();
    void SetChildText(const char* child, int textId);

    gui::GComponent* m_star_node = nullptr;
    int selectStar = 0;
};

}  // namespace Vyx::UI::Evaluate
