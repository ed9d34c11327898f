/*
 * Plays clips through SDL_mixer, mapping each voice to the mixer channels its sounds were started
 * on. Start() picks a free channel and writes a record of the voice, volume scale, main or
 * one-shot role and clip. Later calls search these records to find the channels to halt, pause or
 * rescale. A record stays after its sound ends, until the channel is reused, so the mixer itself
 * is asked whether something is still playing. Open() must succeed before a backend exists, and
 * the destructor undoes its steps.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDeviceProbe.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kFrequency = 44100;

// Owns the mixer chunk and frees it with the last reference to the clip.
class SdlClip : public AudioClip {
public:
    SdlClip(std::string name, float length, Mix_Chunk* chunk)
        : AudioClip(std::move(name), length), chunk_(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

// Mix_LoadWAV converts samples to the device's format, so the length is computed from the opened
// device's settings rather than the file's. At 44100 Hz, 16-bit stereo, a frame is 4 bytes, so
// 352800 bytes last 2 seconds. Without an open device it is 0.
float ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) {
        return 0.0f;
    }
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
}

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6, plus 0.5, cut to 90.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

struct SdlAudioBackend::Impl {
    struct Channel {
        // 0 means no voice, since ids start at 1.
        VoiceId voice = 0;
        float scale = 1.0f;
        bool main = false;
        // Keeps the samples alive while the mixer may still read them.
        std::shared_ptr<AudioClip> clip;
    };
    struct Voice {
        float volume = 1.0f;
    };

    std::vector<Channel> channels = std::vector<Channel>(kChannels);
    std::map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;

    bool Owns(int channel, VoiceId voice, bool main) const {
        const Channel& c = channels[static_cast<size_t>(channel)];
        return c.voice == voice && c.main == main && c.clip != nullptr;
    }

    // Scans upward and returns the lowest match, or -1. The record may belong to a main clip that
    // has already ended.
    int MainChannel(VoiceId voice) const {
        for (int i = 0; i < kChannels; ++i) {
            if (Owns(i, voice, true)) {
                return i;
            }
        }
        return -1;
    }

    template <class Fn>
    void ForVoiceChannels(VoiceId voice, Fn&& fn) {
        for (int i = 0; i < kChannels; ++i) {
            if (channels[static_cast<size_t>(i)].voice == voice) {
                fn(i, channels[static_cast<size_t>(i)]);
            }
        }
    }

    int Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, bool loop, float scale,
              bool main) {
        // A clip loaded by another backend has no mixer chunk and is refused here.
        const auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
        const auto found = voices.find(voice);
        if (sdlClip == nullptr || found == voices.end()) {
            return -1;
        }
        // The first -1 asks for the first free channel; the loop count is -1 for endless and 0 for
        // a single pass.
        const int channel = Mix_PlayChannel(-1, sdlClip->chunk(), loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            return -1;  // every channel busy: the sound is dropped
        }
        Mix_Volume(channel, MixVolume(found->second.volume * scale));
        // The chosen channel was free, so overwriting its record can release the previous clip
        // without cutting off a sound.
        channels[static_cast<size_t>(channel)] = Channel{voice, scale, main, clip};
        return channel;
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (AudioDeviceProbe::NothingToOpen()) {
        Log::Warning("audio: no sound device, playing silently: no sound card or sound server");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no sound device, playing silently: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, since no backend will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer's channel count must match the size of `channels`, which is indexed by mixer
    // channel.
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::make_unique<Impl>()));
}

bool SdlAudioBackend::Install() {
    auto backend = Open();
    if (backend == nullptr) {
        Audio::UseNullBackend();
        return false;
    }
    Audio::Use(std::move(backend));
    return true;
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Halting comes first, so the mixer has stopped reading samples before the records drop their
    // clips.
    Mix_HaltChannel(-1);
    impl_->channels.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& file,
                                                     const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        Log::Error("audio clip unreadable: " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<SdlClip>(name, ChunkLength(*chunk), chunk);
}

AudioBackend::VoiceId SdlAudioBackend::CreateVoice() {
    const VoiceId id = impl_->nextVoice++;
    impl_->voices[id] = Impl::Voice{};
    return id;
}

void SdlAudioBackend::ReleaseVoice(VoiceId voice) {
    // Sounds already started play out; the channel keeps its clip until reused.
    impl_->ForVoiceChannels(voice, [](int, Impl::Channel& channel) { channel.voice = 0; });
    impl_->voices.erase(voice);
}

void SdlAudioBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                           float volume) {
    const auto found = impl_->voices.find(voice);
    if (found == impl_->voices.end()) {
        return;
    }
    found->second.volume = volume;
    // The old record stays marked as main. Halting it frees its channel, so the new clip lands on
    // that channel or a lower one, and MainChannel() finds the new clip first.
    if (const int old = impl_->MainChannel(voice); old >= 0) {
        Mix_HaltChannel(old);
    }
    impl_->Start(voice, clip, loop, 1.0f, true);
}

void SdlAudioBackend::PlayOneShot(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                                  float volumeScale) {
    impl_->Start(voice, clip, false, volumeScale, false);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    impl_->ForVoiceChannels(voice, [](int index, Impl::Channel& channel) {
        Mix_HaltChannel(index);
        // With no main record left, a later Pause or Resume finds no channel to act on.
        channel.main = false;
    });
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (const int channel = impl_->MainChannel(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (const int channel = impl_->MainChannel(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto found = impl_->voices.find(voice);
    if (found == impl_->voices.end()) {
        return;
    }
    found->second.volume = volume;
    // Each channel keeps its own scale, so a one-shot started at 0.5 under a voice volume of 0.5
    // plays at 0.25.
    impl_->ForVoiceChannels(voice, [volume](int index, const Impl::Channel& channel) {
        Mix_Volume(index, MixVolume(volume * channel.scale));
    });
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = impl_->MainChannel(voice);
    // A paused channel still counts as playing in SDL_mixer, hence the separate pause check.
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

}  // namespace engine
