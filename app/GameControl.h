#pragma once

namespace cl::app {

enum class PointerPhase { Down, Move, Up };

/// What the automation driver does to the running game.
class GameControl {
public:
    virtual ~GameControl() = default;

    /// Queues a pointer event at a root point (0..1080 x 0..1920) for the next frame.
    virtual void Pointer(PointerPhase phase, double x, double y) = 0;
    /// Runs one frame of 1/60 s.
    virtual void RunFrame() = 0;
    /// The app goes to the background (true) or comes back (false).
    virtual void Pause(bool paused) = 0;
    /// The app quits the way it does on a device (the field saves); once.
    virtual void Quit() = 0;
    /// The app has quit, by Quit() or on its own (the consent declined, a quit signal, the
    /// window gone); nothing plays any more.
    virtual bool HasQuit() const = 0;
    virtual void LowMemory() = 0;
};

}  // namespace cl::app
