#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Audio with no device: clips are read for their length only, and every request is recorded
/// so tests and the script driver can see what would have sounded. Playing time follows the
/// engine's unscaled clock.
class NullAudioBackend : public AudioBackend {
public:
    /// The recorder keeps this many of the latest requests, so long runs stay small.
    static constexpr size_t kMaxRequests = 4096;

    struct Request {
        enum class Kind { Play, PlayOneShot, Stop, Pause, Resume, Volume };
        Kind kind;
        VoiceId voice;
        std::string clip;  // clip name; empty where none applies
        bool loop = false;
        float volume = 1.0f;
    };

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

    const std::deque<Request>& Requests() const { return requests_; }
    /// Names of the clips started (main clips and one-shots), oldest first.
    std::vector<std::string> PlayedClips() const;
    void ClearRequests() { requests_.clear(); }
    /// Number of clip files read so far.
    int loads() const { return loads_; }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool active = false;
        bool paused = false;
        double startedAt = 0.0;
        double pausedAt = 0.0;
    };

    void Record(Request request);
    const Voice* FindVoice(VoiceId voice) const;
    Voice* FindVoice(VoiceId voice);

    std::map<VoiceId, Voice> voices_;
    std::deque<Request> requests_;
    VoiceId nextVoice_ = 1;
    int loads_ = 0;
};

}  // namespace engine
