/*
 * Plays music, one-shot effects and a single looping effect, each gated by an on/off switch that
 * is read from the preference store at the time of the call. The names last asked for as music and
 * as loop are remembered even while their switch is off, so turning it on can start them. Playing
 * by name goes through LoadAudioClip, which fills the clip cache. Awake must run before music or
 * positionless one-shots can sound, because it adds the main source; the loop source is added on
 * first use.
 */
#include "framework/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/audio/Audio.h"

namespace Vyx {
namespace {

using engine::PlayerPrefs;

// A stored 0.3 stays 0.3, while 0 and -1 both become 1.
float UsableVolume(float stored) {
    return stored <= 0.0f ? 1.0f : stored;
}

}  // namespace

void SoundManager::Awake() {
    mainAudioSource_ = engine::Ref<engine::AudioSource>(AddComponent<engine::AudioSource>());
}

bool SoundManager::CanPlayBackgroundSound() const {
    // A switch that was never saved counts as on.
    return PlayerPrefs::GetInt(PlayerPrefs_Key_CanPlayBackgroundSound, 1) == 1;
}

bool SoundManager::CanPlayEffectSound() const {
    return PlayerPrefs::GetInt(PlayerPrefs_Key_CanPlayEffectSound, 1) == 1;
}

// Turning music off keeps curBackgroundSound_, so turning it on can play the same track.
// PlayBackgroundSound reads the stored switch again, so with needSave false a canPlay of true
// starts music only if the saved switch is already on.
void SoundManager::SetCanPlayBackgroundSound(bool canPlay, bool needSave) {
    if (needSave) {
        PlayerPrefs::SetInt(PlayerPrefs_Key_CanPlayBackgroundSound, canPlay ? 1 : 0);
    }
    if (!canPlay) {
        if (auto* main = mainAudioSource()) {
            main->Stop();
        }
    } else if (curBackgroundSound_) {
        PlayBackgroundSound(*curBackgroundSound_);
    }
}

void SoundManager::SetCanPlayEffectSound(bool canPlay, bool needSave) {
    if (needSave) {
        PlayerPrefs::SetInt(PlayerPrefs_Key_CanPlayEffectSound, canPlay ? 1 : 0);
    }
    if (!canPlay) {
        // Once a loop source exists this also forgets the loop's name, so switching effects back
        // on starts only a loop that was asked for in the meantime.
        PauseLoopEffectSound();
    } else if (curLoopEffectSound_) {
        PlayLoopEffectSound(*curLoopEffectSound_);
    }
}

void SoundManager::SetBackgroundSoundVolume(float volume) {
    if (auto* main = mainAudioSource()) {
        main->SetVolume(volume);
    }
    PlayerPrefs::SetFloat(PlayerPrefs_Key_BackgroundSoundVolume, volume);
}

float SoundManager::GetBackgroundSoundVolume() const {
    return PlayerPrefs::GetFloat(PlayerPrefs_Key_BackgroundSoundVolume, 1.0f);
}

void SoundManager::SetEffectSoundVolume(float volume) {
    // Only the loop follows this volume; one-shots take the volume their caller passes.
    if (auto* loop = loopAudioSource()) {
        loop->SetVolume(volume);
    }
    PlayerPrefs::SetFloat(PlayerPrefs_Key_EffectSoundVolume, volume);
}

float SoundManager::GetEffectSoundVolume() const {
    return PlayerPrefs::GetFloat(PlayerPrefs_Key_EffectSoundVolume, 1.0f);
}

void SoundManager::SetBackgroundDefaultVolume() {
    // Going through the setter also saves the result, so a stored 0 is replaced by 1 in the
    // preference store.
    SetBackgroundSoundVolume(UsableVolume(GetBackgroundSoundVolume()));
}

void SoundManager::SetEffectSoundDefaultVolume() {
    SetEffectSoundVolume(UsableVolume(GetEffectSoundVolume()));
}

void SoundManager::PlayBackgroundSound(const std::string& name) {
    // Recorded before the checks, so a track asked for while music is off starts when the switch
    // is turned on.
    curBackgroundSound_ = name;
    engine::AudioSource* main = mainAudioSource();
    if (!CanPlayBackgroundSound() || main == nullptr) {
        return;
    }
    // The clip's own name has no folder, so a path like "Sound/BGM" always reloads and
    // restarts the track from its beginning.
    if (main->clip() == nullptr || main->clip()->name() != name) {
        auto clip = LoadAudioClip(name);
        if (clip == nullptr) {
            return;
        }
        main->SetLoop(true);
        main->SetClip(std::move(clip));
    } else if (main->isPlaying()) {
        return;
    }
    // Reached with a newly set clip, or with the wanted clip already in place but not playing.
    SetBackgroundDefaultVolume();
    main->Play();
}

void SoundManager::PlayBackgroundSoundForce(const std::string& name) {
    // Cleared first, because turning the switch on would otherwise start the previous track just
    // before the new one.
    curBackgroundSound_.reset();
    SetCanPlayBackgroundSound(true, true);
    PlayBackgroundSound(name);
}

void SoundManager::StopBackgroundSound() {
    // Saves the switch as off, so later requests only record their name until it is turned on
    // again; PauseBackgroundSound stops the source and leaves the switch alone.
    SetCanPlayBackgroundSound(false, true);
}

void SoundManager::PauseBackgroundSound() {
    if (auto* main = mainAudioSource()) {
        main->Stop();
    }
}

bool SoundManager::IsPlayingBackgroundSound() const {
    const auto* main = mainAudioSource();
    return main != nullptr && main->isPlaying();
}

void SoundManager::Play(const std::string& name, float volume) {
    if (!CanPlayEffectSound()) {
        return;
    }
    auto* main = mainAudioSource();
    if (auto clip = LoadAudioClip(name); clip != nullptr && main != nullptr) {
        main->PlayOneShot(clip, volume);
    }
}

void SoundManager::Play(const std::string& name, const engine::Vector3& position, float volume) {
    if (!CanPlayEffectSound()) {
        return;
    }
    if (auto clip = LoadAudioClip(name)) {
        engine::AudioSource::PlayClipAtPoint(clip, position, volume);
    }
}

void SoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip,
                        const engine::Vector3& position, float volume) {
    if (CanPlayEffectSound()) {
        engine::AudioSource::PlayClipAtPoint(clip, position, volume);
    }
}

// Plays the first clip, then calls itself with the remaining names once that clip's length has
// passed. Clips of 2, 3 and 1 seconds start at about 0, 2 and 5 seconds. The chain ends when the
// list is empty, when effects are switched off by the time the next clip is due, or when a clip
// cannot be loaded.
void SoundManager::Play(std::vector<std::string> names, float volume) {
    if (!CanPlayEffectSound() || names.empty()) {
        return;
    }
    auto clip = LoadAudioClip(names.front());
    if (clip == nullptr) {
        return;
    }
    engine::AudioSource::PlayClipAtPoint(clip, engine::Vector3::zero(), volume);
    names.erase(names.begin());
    Delay(clip->length(), [this, rest = std::move(names)]() mutable { Play(std::move(rest), 1); });
}

void SoundManager::PlayLoopEffectSound(const std::string& name) {
    curLoopEffectSound_ = name;
    if (!CanPlayEffectSound()) {
        return;
    }
    if (!loopAudioSource_) {
        loopAudioSource_ = engine::Ref<engine::AudioSource>(AddComponent<engine::AudioSource>());
    }
    engine::AudioSource& loop = *loopAudioSource();
    if (loop.clip() == nullptr || loop.clip()->name() != name) {
        auto clip = LoadAudioClip(name);
        if (clip == nullptr) {
            return;
        }
        loop.SetClip(std::move(clip));
        loop.SetLoop(true);
    } else if (loop.isPlaying()) {
        return;
    }
    SetEffectSoundDefaultVolume();
    loop.Play();
}

void SoundManager::PlayLoopEffectSoundForce(const std::string& name) {
    curLoopEffectSound_.reset();
    SetCanPlayEffectSound(true, true);
    PlayLoopEffectSound(name);
}

void SoundManager::StopLoopEffectSound() {
    SetCanPlayEffectSound(false, true);
}

// Dropping the clip and the name makes this a full stop: the loop must be asked for again.
// PauseLoopAudioSource and PlayLoopAudioSource leave both in place, so they can hold a loop and
// continue it.
void SoundManager::PauseLoopEffectSound() {
    if (auto* loop = loopAudioSource()) {
        loop->Stop();
        loop->SetClip(nullptr);
        curLoopEffectSound_.reset();
    }
}

void SoundManager::PauseLoopAudioSource() {
    if (auto* loop = loopAudioSource()) {
        loop->Pause();
    }
}

void SoundManager::PlayLoopAudioSource() {
    if (auto* loop = loopAudioSource()) {
        loop->UnPause();
    }
}

void SoundManager::StopAllEffectAudioSource() {
    std::vector<engine::AudioSource*> sources;
    gameObject().GetComponentsInChildren(sources, true);
    for (engine::AudioSource* source : sources) {
        // The search also returns sources on child objects, so those are filtered out. What stops
        // is the loop source and any further source on this object, while music goes on.
        if (&source->gameObject() == &gameObject() && source != mainAudioSource()) {
            source->Stop();
        }
    }
}

void SoundManager::PauseAllSound() {
    // Not saved, so ResumeAllSound can still read the player's own choice from the store and leave
    // music off if it was off before.
    SetCanPlayBackgroundSound(false, false);
    PauseLoopEffectSound();
}

void SoundManager::ResumeAllSound() {
    if (CanPlayBackgroundSound()) {
        SetCanPlayBackgroundSound(true, false);
    }
    if (CanPlayEffectSound()) {
        SetCanPlayEffectSound(true, false);
    }
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadAudioClip(const std::string& path) {
    if (auto cached = GetAudioClip(path)) {
        return cached;
    }
    auto clip = engine::Audio::LoadClip(path);
    if (clip == nullptr) {
        // A failed load is not cached, so the next request for this path tries again.
        engine::Log::Error("没有找到该音频资源，名称： " + path);
        return nullptr;
    }
    AddAudioClip(path, clip);
    return clip;
}

void SoundManager::AddAudioClip(const std::string& key, std::shared_ptr<engine::AudioClip> clip) {
    if (clip != nullptr) {
        // The first clip stored under a key stays; adding another under the same key changes
        // nothing.
        sounds_.try_emplace(key, std::move(clip));
    }
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(const std::string& key) const {
    const auto found = sounds_.find(key);
    return found == sounds_.end() ? nullptr : found->second;
}

void SoundManager::Delay(float time, std::function<void()> complete) {
    StartCoroutine(DelayRoutine(time, std::move(complete)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it and
// needs its own copies after the wait.
engine::Coroutine SoundManager::DelayRoutine(float time, std::function<void()> complete) {
    co_await engine::WaitForSeconds{time};
    if (complete) {
        complete();
    }
}

}  // namespace Vyx
