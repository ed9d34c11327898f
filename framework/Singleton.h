#pragma once

#include <memory>

namespace Vyx {

/// A plain object made on the first read of Instance() and kept for the life of the process.
/// Main thread only. Derive as `class X : public Singleton<X>` and befriend Singleton<X> when the
/// constructor is private.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) {
            instance_.reset(new T());
        }
        return *instance_;
    }

    static bool HasInstance() { return instance_ != nullptr; }

    /// Drops the instance so the next Instance() makes a fresh one. For tests only: the game
    /// never destroys its singletons.
    static void ResetInstance() { instance_.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace Vyx
