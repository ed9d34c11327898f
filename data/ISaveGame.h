#pragma once

namespace Vyx {

/// A persisted record the save-game manager can write out.
class ISaveGame {
public:
    virtual ~ISaveGame() = default;
    virtual void Save() = 0;

protected:
    ISaveGame() = default;
    ISaveGame(const ISaveGame&) = default;
    ISaveGame& operator=(const ISaveGame&) = default;
};

}  // namespace Vyx
