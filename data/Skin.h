#pragma once

#include <cstdint>
#include <string>

namespace UI::Skin {

/// One scene theme of the lane and its unlock condition. Unlocking and selection go through
/// the game data; the value itself never changes.
class Skin {
public:
    /// The cube number whose rule is the 1048576 flag rather than the largest cube.
    static constexpr std::int32_t MAX_UNLOCK_NUMBER = 1048576;

    Skin(std::int32_t id, std::string name, std::string unlockName, std::int32_t unlockNumber);

    std::int32_t Id() const { return id_; }
    std::int32_t UnlockNumber() const { return unlockNumber_; }
    /// Theme name, for log lines only.
    const std::string& Name() const { return name_; }
    /// Label of the unlock number ("0", "2048", "32k", "512k", "max").
    const std::string& UnlockName() const { return unlockName_; }

    bool IsUnlock() const;
    /// Whether the unlock condition holds (a free skin always can).
    bool CanUnLouck() const;
    /// Sets the unlocked bit when the condition holds; true again for an unlocked skin.
    bool Unlock() const;
    /// Selects the skin when its condition holds; the unlocked bit is not looked at.
    bool SelectSkin() const;
    bool IsSelected() const;

    bool operator==(const Skin&) const = default;

private:
    std::int32_t id_;
    std::int32_t unlockNumber_;
    std::string name_;
    std::string unlockName_;
};

}  // namespace UI::Skin
