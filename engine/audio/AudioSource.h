#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/audio/AudioClip.h"

namespace engine {

/// A player on a scene object: one main clip (looping or not) and one-shots mixed over it.
/// The volume scales both. Main thread only.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);

    /// Starts the clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// Plays a clip once on a temporary object at `position`, removed when the clip ends.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                float volume = 1.0f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    /// The backend voice, made on first use and again after the backend changed.
    int Voice();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    int voice_ = 0;
    int generation_ = -1;
    bool removeWhenDone_ = false;
};

}  // namespace engine
