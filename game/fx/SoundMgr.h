#pragma once

#include <functional>
#include <string>

namespace Vyx {

/// The game's sound cues by name; each plays "Sound/" + name through the sound service at
/// volume 1, the music as background sound. Main thread only.
class SoundMgr {
public:
    static constexpr const char* path = "Sound/";

    /// The sound-service side: a clip path, its volume, and whether it is the background music.
    using Output = std::function<void(const std::string& clipPath, float volume, bool music)>;

    static void PlayBGM();
    static void PlayShotCube();
    static void PlayShotBomb();
    static void PlayShotMagent();
    static void PlayBomb();
    static void PlayMagent();
    static void PlayMerge1();
    static void PlayMerge2();
    static void PlayMerge3();
    /// "Merge1" up to a count of 1, "Merge2" at 2, "Merge3" from 3 on.
    static void PlayMerge(int mergeCount);

    /// Replaces the sound-service side; an empty Output restores the sound service.
    static void SetOutput(Output output);

private:
    static void PlayEffect(const char* name);
};

}  // namespace Vyx
