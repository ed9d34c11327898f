#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Audio through SDL2_mixer: one mixer channel per sounding clip.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null (and a logged warning) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    /// The process's audio through the device from now on; when there is none, logs a warning,
    /// stays silent on the null backend and answers false.
    static bool Install();
    ~SdlAudioBackend() override;

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                        const std::string& name) override;
    VoiceId CreateVoice() override;
    void ReleaseVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, bool loop,
              float volume) override;
    void PlayOneShot(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                     float volumeScale) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
