/*
 * Imitates audio playback without a device, using the engine's unscaled clock to decide whether a
 * clip would still be sounding. Each voice remembers its main clip, start time and pause state,
 * while accepted requests go into a bounded log. Nothing runs in the background: whether a clip
 * has ended is worked out when IsPlaying is asked. Requests for unknown voices change nothing and
 * are not recorded.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/WavFile.h"

namespace engine {
namespace {

double Now() {
    return Time::unscaledTimeAsDouble();
}

}  // namespace

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::filesystem::path& file,
                                                      const std::string& name) {
    ++loads_;
    std::string error;
    const auto wav = WavFile::Read(file, &error);
    if (!wav) {
        Log::Error("audio clip unreadable: " + file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, wav->length());
}

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::ReleaseVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                            float volume) {
    // The whole voice state is replaced below, so playing again restarts the clock and clears any
    // pause.
    Voice* state = FindVoice(voice);
    if (state == nullptr || clip == nullptr) {
        return;
    }
    *state = Voice{clip, loop, true, false, Now(), 0.0};
    Record({Request::Kind::Play, voice, clip->name(), loop, volume});
}

void NullAudioBackend::PlayOneShot(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                                   float volumeScale) {
    // One-shots are only recorded; they leave the voice state alone, so IsPlaying reports the main
    // clip only.
    if (FindVoice(voice) == nullptr || clip == nullptr) {
        return;
    }
    Record({Request::Kind::PlayOneShot, voice, clip->name(), false, volumeScale});
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* state = FindVoice(voice)) {
        state->active = false;
        // Clearing the pause makes a later Resume do nothing, so a stopped clip cannot come back.
        state->paused = false;
        Record({Request::Kind::Stop, voice, "", false, 1.0f});
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* state = FindVoice(voice);
    if (state == nullptr || !state->active || state->paused) {
        return;
    }
    state->paused = true;
    state->pausedAt = Now();
    Record({Request::Kind::Pause, voice, "", false, 1.0f});
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* state = FindVoice(voice);
    if (state == nullptr || !state->paused) {
        return;
    }
    state->paused = false;
    // Moves the start forward by the time spent paused. A clip started at 10, paused at 12 and
    // resumed at 15 gets start 13, so at 16 it has played 3 seconds.
    state->startedAt += Now() - state->pausedAt;
    Record({Request::Kind::Resume, voice, "", false, 1.0f});
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (FindVoice(voice) != nullptr) {
        Record({Request::Kind::Volume, voice, "", false, volume});
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* state = FindVoice(voice);
    if (state == nullptr || !state->active || state->paused || state->clip == nullptr) {
        return false;
    }
    // `active` stays true after a clip runs out, so the end of a non-looping clip shows only in
    // this comparison.
    return state->loop || Now() - state->startedAt < state->clip->length();
}

// Covers only the requests still in the log: older ones may have been dropped by the size limit or
// by ClearRequests.
std::vector<std::string> NullAudioBackend::PlayedClips() const {
    std::vector<std::string> names;
    for (const Request& request : requests_) {
        if (request.kind == Request::Kind::Play || request.kind == Request::Kind::PlayOneShot) {
            names.push_back(request.clip);
        }
    }
    return names;
}

void NullAudioBackend::Record(Request request) {
    // Requests are added one at a time, so dropping one at the limit is enough to keep it.
    if (requests_.size() == kMaxRequests) {
        requests_.pop_front();
    }
    requests_.push_back(std::move(request));
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

}  // namespace engine
