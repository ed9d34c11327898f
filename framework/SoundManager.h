#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/FrameworkSingleton.h"

namespace Vyx {

/// Background music, one-shot effects and one loop effect, with the music and effect switches
/// and volumes kept in the preference store. Clips are cached by path for the life of the
/// process. Main thread only.
class SoundManager : public FrameworkSingleton<SoundManager> {
public:
    static constexpr const char* PlayerPrefs_Key_CanPlayBackgroundSound =
        "PlayerPrefs_Key_CanPlayBackgroundSound";
    static constexpr const char* PlayerPrefs_Key_BackgroundSoundVolume =
        "PlayerPrefs_Key_BackgroundSoundVolume";
    static constexpr const char* PlayerPrefs_Key_CanPlayEffectSound =
        "PlayerPrefs_Key_CanPlayEffectSound";
    static constexpr const char* PlayerPrefs_Key_EffectSoundVolume =
        "PlayerPrefs_Key_EffectSoundVolume";

    bool CanPlayBackgroundSound() const;
    bool CanPlayEffectSound() const;
    void SetCanPlayBackgroundSound(bool canPlay, bool needSave = true);
    void SetCanPlayEffectSound(bool canPlay, bool needSave = true);

    void SetBackgroundSoundVolume(float volume);
    float GetBackgroundSoundVolume() const;
    void SetEffectSoundVolume(float volume);
    float GetEffectSoundVolume() const;
    /// Re-apply the stored volume, 1 when it is 0 or less.
    void SetBackgroundDefaultVolume();
    void SetEffectSoundDefaultVolume();

    void PlayBackgroundSound(const std::string& name);
    void PlayBackgroundSoundForce(const std::string& name);
    void StopBackgroundSound();
    void PauseBackgroundSound();
    bool IsPlayingBackgroundSound() const;

    /// A one-shot on the main player.
    void Play(const std::string& name, float volume);
    /// A one-shot at a point of the scene, on a temporary player.
    void Play(const std::string& name, const engine::Vector3& position, float volume);
    void Play(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position,
              float volume);
    /// The clips one after another, the first at `volume`, the later ones at 1.
    void Play(std::vector<std::string> names, float volume);

    void PlayLoopEffectSound(const std::string& name);
    void PlayLoopEffectSoundForce(const std::string& name);
    void StopLoopEffectSound();
    void PauseLoopEffectSound();
    void PauseLoopAudioSource();
    void PlayLoopAudioSource();
    void StopAllEffectAudioSource();

    void PauseAllSound();
    void ResumeAllSound();

    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path);
    void AddAudioClip(const std::string& key, std::shared_ptr<engine::AudioClip> clip);
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& key) const;

    /// Calls `complete` once `time` seconds of game time have passed (skipped if the service
    /// goes first).
    void Delay(float time, std::function<void()> complete);

    const std::optional<std::string>& curBackgroundSound() const { return curBackgroundSound_; }
    const std::optional<std::string>& curLoopEffectSound() const { return curLoopEffectSound_; }
    engine::AudioSource* mainAudioSource() const { return mainAudioSource_.Get(); }
    engine::AudioSource* loopAudioSource() const { return loopAudioSource_.Get(); }

protected:
    void Awake() override;

private:
    engine::Coroutine DelayRoutine(float time, std::function<void()> complete);

    engine::Ref<engine::AudioSource> mainAudioSource_;
    engine::Ref<engine::AudioSource> loopAudioSource_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> sounds_;
    std::optional<std::string> curBackgroundSound_;
    std::optional<std::string> curLoopEffectSound_;
};

}  // namespace Vyx
