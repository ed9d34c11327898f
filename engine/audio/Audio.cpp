/*
 * Holds the process's one audio backend in a function-local static that begins as the null
 * backend. Each replacement goes through one helper, which swaps the backend, updates the recorder
 * pointer and raises the generation number. Clip loading resolves a resource path to a file and
 * hands it to whichever backend is current.
 */
#include "engine/audio/Audio.h"

#include "engine/Resources.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    // Non-owning view of `backend`, so it must be declared after it and replaced together with it.
    NullAudioBackend* null = static_cast<NullAudioBackend*>(backend.get());
    int generation = 0;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void Install(std::unique_ptr<AudioBackend> backend, NullAudioBackend* null) {
    AudioState& state = State();
    state.backend = std::move(backend);
    state.null = null;
    ++state.generation;
}

}  // namespace

void Audio::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend* null = backend.get();
    Install(std::move(backend), null);
}

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
    // `backend` must not be null: Backend() dereferences it unchecked.
    Install(std::move(backend), nullptr);
}

AudioBackend& Audio::Backend() {
    return *State().backend;
}

NullAudioBackend* Audio::Null() {
    return State().null;
}

int Audio::generation() {
    return State().generation;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view resourcePath) {
    const auto file = Resources::Find(resourcePath);
    if (!file) {
        return nullptr;
    }
    std::filesystem::path name = std::filesystem::path(resourcePath).filename();
    // Only ".wav" is cut, so a resource called "hit.01" keeps its full name.
    if (name.extension() == ".wav") {
        name = name.stem();
    }
    return Backend().LoadClip(*file, name.string());
}

}  // namespace engine
