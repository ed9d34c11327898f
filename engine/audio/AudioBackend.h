#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The device side of audio. A voice is one player: a main clip (looping or not) plus any
/// number of one-shots mixed over it; its volume scales both. Unknown voices are ignored.
class AudioBackend {
public:
    using VoiceId = int;

    virtual ~AudioBackend() = default;

    /// Loads a WAV file; null (and a logged error) when it cannot be read.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                                const std::string& name) = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void ReleaseVoice(VoiceId voice) = 0;

    /// Starts the voice's main clip from its beginning.
    virtual void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                      float volume) = 0;
    virtual void PlayOneShot(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                             float volumeScale) = 0;
    /// Stops the main clip and the voice's one-shots.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Whether the main clip is sounding (not paused, not ended).
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
