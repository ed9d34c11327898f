#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gui/GTween.h"
#include "ui/FWindow.h"

namespace gui {
class GTextField;
class GGraph;
}  // namespace gui

namespace Vyx {

/// The end of a game: the score counted up, the best score over confetti, and the choice to
/// continue after a rewarded ad or to give up.
class GameOverWindow : public FWindow {
public:
    /// Shows a step of the count-up.
    void UpdateScore(int score);

    /// What a granted reward does: clears the cubes near the launch line and closes the window.
    /// It grants once per request of Continue and only while that game is still over, so a
    /// second report, or one that comes after the player gave up, changes nothing; a window
    /// closed meanwhile does not lose it.
    static void AdReward();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void InitLocalization() override;

private:
    void DoScoll();
    void ShowConfetti();
    void RemoveConfetti();
    void OnClickContinue();
    void OnClickNoThanks();

    gui::GTextField* scoreTitle = nullptr;
    gui::GTextField* _yourScore = nullptr;
    gui::GTextField* bScoreTitle = nullptr;
    gui::GTextField* bestScore = nullptr;
    gui::GTextField* btnContinueName = nullptr;
    gui::GTextField* btnNoThanksName = nullptr;
    gui::GGraph* fxRoot = nullptr;
    engine::Ref<engine::GameObject> confetti;
    gui::GTweener scoll;
    /// A Continue has asked for an ad whose reward is still owed.
    static inline bool rewardPending = false;
};

}  // namespace Vyx
