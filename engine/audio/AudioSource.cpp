/*
 * Turns a component's play, pause and volume calls into requests on a voice of the current audio
 * backend. The voice is made lazily and tied to the backend's generation number, so a replaced
 * backend leads to a new voice on the next request. Clip, loop flag and volume live here and are
 * sent again with each Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"

namespace engine {

int AudioSource::Voice() {
    // generation_ starts at -1 and the backend count at 0, so the first call always creates a
    // voice.
    if (generation_ != Audio::generation()) {
        generation_ = Audio::generation();
        voice_ = Audio::Backend().CreateVoice();
    }
    return voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip_ != clip && isPlaying()) {
        Audio::Backend().Stop(Voice());
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetVolume(Voice(), volume_);
}

void AudioSource::Play() {
    if (clip_ != nullptr) {
        Audio::Backend().Play(Voice(), clip_, loop_, volume_);
    }
}

void AudioSource::Stop() {
    Audio::Backend().Stop(Voice());
}

void AudioSource::Pause() {
    Audio::Backend().Pause(Voice());
}

void AudioSource::UnPause() {
    Audio::Backend().Resume(Voice());
}

bool AudioSource::isPlaying() const {
    // Checks the generation instead of calling Voice(), because a voice id from a replaced backend
    // could belong to another player in the new one.
    return generation_ == Audio::generation() && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (clip != nullptr) {
        Audio::Backend().PlayOneShot(Voice(), clip, std::max(volumeScale, 0.0f));
    }
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    if (clip == nullptr) {
        return;
    }
    GameObject& host = GameObject::Create("One shot audio");
    host.transform().SetPosition(position);
    AudioSource& source = host.AddComponent<AudioSource>();
    // Update() destroys the host object once the clip is no longer playing.
    source.removeWhenDone_ = true;
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();
}

void AudioSource::Update() {
    if (removeWhenDone_ && !isPlaying()) {
        Destroy(gameObject());
    }
}

void AudioSource::OnDestroy() {
    if (generation_ == Audio::generation()) {
        Audio::Backend().ReleaseVoice(voice_);
    }
}

}  // namespace engine
