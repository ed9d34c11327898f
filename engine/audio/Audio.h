#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

/// The process's audio backend and clip loading. Until the app chooses, audio is the null
/// backend, so nothing run headless ever opens a device. Main thread only.
class Audio {
public:
    /// A fresh null backend (an empty recorder).
    static void UseNullBackend();
    /// Plays through `backend` from now on (a sound device the windowed run opened).
    static void Use(std::unique_ptr<AudioBackend> backend);

    static AudioBackend& Backend();
    /// The recorder while the null backend is in use, else null.
    static NullAudioBackend* Null();
    /// Changes whenever the backend is replaced; players use it to drop stale voices.
    static int generation();

    /// The clip at a resource path ("Sound/BGM"); null when there is no such resource (not
    /// logged: callers say what they missed) or when the file is broken (logged).
    static std::shared_ptr<AudioClip> LoadClip(std::string_view resourcePath);
};

}  // namespace engine
