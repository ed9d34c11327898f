#pragma once

#include <string>
#include <utility>

namespace engine {

/// A loaded sound. Each audio backend derives its own kind holding the samples it plays.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource's name without its folder ("BGM" for "Sound/BGM").
    const std::string& name() const { return name_; }
    /// Length in seconds.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

}  // namespace engine
