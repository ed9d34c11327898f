/*
 * Turns named game sounds into clip paths and sends them to one output. Effects go through
 * PlayEffect and music through PlayBGM; both meet in Emit, which uses the replacement output if
 * one is set and the framework's sound service otherwise.
 */
#include "game/fx/SoundMgr.h"

#include <utility>

#include "framework/SoundManager.h"

namespace Vyx {

namespace {

SoundMgr::Output& CurrentOutput() {
    // Created on first use and empty at first, so sounds reach the sound service until SetOutput
    // is called.
    static SoundMgr::Output output;
    return output;
}

// The framework's sound service; it honours the player's music and sound switches.
void PlayThroughSoundService(const std::string& clipPath, float volume, bool music) {
    SoundManager& sound = SoundManager::Instance();
    if (music) {
        // The volume is not passed on for music; only effects use it.
        sound.PlayBackgroundSound(clipPath);
    } else {
        sound.Play(clipPath, volume);
    }
}

void Emit(const std::string& clipPath, float volume, bool music) {
    const auto& output = CurrentOutput();
    output ? output(clipPath, volume, music) : PlayThroughSoundService(clipPath, volume, music);
}

}  // namespace

void SoundMgr::PlayEffect(const char* name) {
    Emit(std::string(path) + name, 1.0f, false);
}

void SoundMgr::PlayBGM() {
    Emit(std::string(path) + "BGM", 1.0f, true);
}
void SoundMgr::PlayShotCube() {
    PlayEffect("ShotCube");
}
void SoundMgr::PlayShotBomb() {
    PlayEffect("ShotBomb");
}
void SoundMgr::PlayShotMagent() {
    PlayEffect("ShotMagent");
}
void SoundMgr::PlayBomb() {
    PlayEffect("Bomb");
}
void SoundMgr::PlayMagent() {
    PlayEffect("Magent");
}
void SoundMgr::PlayMerge1() {
    PlayEffect("Merge1");
}
void SoundMgr::PlayMerge2() {
    PlayEffect("Merge2");
}
void SoundMgr::PlayMerge3() {
    PlayEffect("Merge3");
}

void SoundMgr::PlayMerge(int mergeCount) {
    // Counts of 1 or less, including zero and negatives, play the first sound; 3 and above share
    // the third.
    if (mergeCount <= 1) {
        PlayMerge1();
    } else if (mergeCount == 2) {
        PlayMerge2();
    } else {
        PlayMerge3();
    }
}

void SoundMgr::SetOutput(Output output) {
    // Replaces the output for all later sounds; passing an empty one brings the sound service
    // back.
    CurrentOutput() = std::move(output);
}

}  // namespace Vyx
