/*
 * Builds twelve sound clips from oscillators, noise, filters and envelopes, and offers them as a
 * table of names and functions. An effect allocates a silent buffer whose size fixes its length,
 * mixes layers into it and ends in Finish, which sets the peak and fades the edges. The background
 * loop is only normalized, because edge fades would leave a dip at its seam. Oscillators, filters
 * and noise carry state from one sample to the next, so each layer has its own and must be run in
 * order from its first sample.
 */
#include "tools/synth/ClipRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

namespace synth {
namespace {

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: 81 gives 880 Hz and 57
// gives 220 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/// Scales to the given peak; leaves silence alone.
void Normalize(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer would otherwise divide by zero. The gain works both ways: a loudest sample
    // of 0.5 with a peak of 0.6 scales everything by 1.2.
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

/// Short fades so an effect starts and ends at silence (no click).
void FadeEdges(Samples& samples) {
    // Capped by the buffer size so that a very short clip is not indexed out of range. At 44100 Hz
    // the fades cover 88 and 353 samples, and their first factor is 0, so the outermost samples
    // become exactly zero.
    const size_t in = std::min(SamplesFor(0.002), samples.size());
    const size_t out = std::min(SamplesFor(0.008), samples.size());
    for (size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

Samples Finish(Samples samples, float peak) {
    // Normalizing comes first: after the fades it would scale by a peak that they may have
    // lowered. Fading can only reduce a sample, so the result never exceeds the requested peak.
    Normalize(samples, peak);
    FadeEdges(samples);
    return samples;
}

/// A bell-like tone: a sine with a quieter, faster-fading inharmonic partial.
void AddBell(Samples& out, size_t start, double frequency, double length, float level,
             double glide = 0.0, size_t wrap = 0) {
    Oscillator body(Wave::Sine);
    Oscillator partial(Wave::Sine);
    // Decay times follow the note's length: for 0.45 seconds the body falls with a time constant
    // of about 0.16 seconds and the partial with 0.054, which leaves an almost pure sine in the
    // tail.
    const Envelope env{0.004, length * 0.35, 0.0, 0.05};
    const Envelope partialEnv{0.002, length * 0.12, 0.0, 0.05};
    const size_t count = SamplesFor(length);
    for (size_t i = 0; i < count; ++i) {
        const double t = SecondsAt(i);
        // The pitch moves linearly by the fraction `glide` over the note: with 0.04, a 659 Hz note
        // ends near 686 Hz.
        const double f = frequency * (1.0 + glide * t / length);
        const double value = body.Next(f) * env.At(t, length) +
                             0.3 * partial.Next(f * 2.76) * partialEnv.At(t, length);
        const size_t at = wrap > 0 ? (start + i) % wrap : start + i;
        // Samples past the end are dropped. Start and length are rounded separately, so a note
        // meant to end with the buffer may overrun it by a sample.
        if (at < out.size()) {
            out[at] += static_cast<float>(level * value);
        }
    }
}

/// Filtered noise whose band moves from `from` to `to` Hz: the rush of air of a launch.
void AddWhoosh(Samples& out, double from, double to, double q, float level, uint32_t seed) {
    Noise noise(seed);
    BandPass band;
    const double length = SecondsAt(out.size());
    const Envelope env{length * 0.3, length * 0.25, 0.0, length * 0.3};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // A geometric sweep, which spends equal time on each octave: from 500 to 3200 Hz it passes
        // about 1265 Hz halfway. Both ends must be above zero.
        const double centre = from * std::pow(to / from, t / length);
        out[i] +=
            static_cast<float>(level * band.Next(noise.Next(), centre, q) * env.At(t, length));
    }
}

/// A sine falling in pitch: a thump or a boom.
void AddDrop(Samples& out, double from, double to, double decay, float level) {
    Oscillator osc(Wave::Sine);
    const double length = SecondsAt(out.size());
    const Envelope env{0.003, decay, 0.0, 0.02};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The pitch falls faster than the level (0.6 of its time constant), so the low end is
        // still heard. From 120 to 55 Hz with a decay of 0.12, it is near 79 Hz after 0.072
        // seconds.
        const double f = to + (from - to) * std::exp(-t / (decay * 0.6));
        out[i] += static_cast<float>(level * osc.Next(f) * env.At(t, length));
    }
}

Samples ShotCube() {
    Samples out(SamplesFor(0.28));
    AddWhoosh(out, 500.0, 3200.0, 1.5, 1.0f, 11);
    return Finish(std::move(out), 0.6f);
}

Samples ShotBomb() {
    Samples out(SamplesFor(0.35));
    AddWhoosh(out, 250.0, 1400.0, 1.2, 1.0f, 12);
    // Levels only balance the layers against each other, since Finish rescales the sum.
    AddDrop(out, 120.0, 55.0, 0.12, 0.35f);
    return Finish(std::move(out), 0.65f);
}

Samples ShotMagent() {
    Samples out(SamplesFor(0.35));
    AddWhoosh(out, 700.0, 2600.0, 2.0, 0.8f, 13);
    Oscillator zap(Wave::Sine);
    const double length = SecondsAt(out.size());
    const Envelope env{0.02, 0.12, 0.0, 0.05};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // Climbs from 400 to 1300 Hz over the clip while wavering by 40 Hz either way, 30 times a
        // second.
        const double f = 400.0 + 900.0 * t / length + 40.0 * std::sin(kTau * 30.0 * t);
        out[i] += static_cast<float>(0.25 * zap.Next(f) * env.At(t, length));
    }
    return Finish(std::move(out), 0.6f);
}

Samples Bomb() {
    Samples out(SamplesFor(1.0));
    Noise noise(21);
    LowPass low;
    const double length = SecondsAt(out.size());
    const Envelope env{0.004, 0.28, 0.0, 0.1};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The noise gets duller as it fades: the cutoff starts at 4000 Hz, is near 1600 Hz after
        // 0.15 seconds and settles towards 200 Hz.
        const double cutoff = 200.0 + 3800.0 * std::exp(-t / 0.15);
        out[i] += static_cast<float>(low.Next(noise.Next(), cutoff) * env.At(t, length));
    }
    AddDrop(out, 90.0, 35.0, 0.35, 0.8f);
    // Applied to the sum of noise and boom, before the peak is set: loud parts are squashed
    // towards 1 while quiet ones nearly double, so 0.5 becomes about 0.76.
    for (float& s : out) {
        s = std::tanh(2.0f * s);  // a little grit
    }
    return Finish(std::move(out), 0.8f);
}

Samples Magent() {
    Samples out(SamplesFor(0.7));
    Oscillator hum(Wave::Square);
    Oscillator octave(Wave::Sine);
    LowPass soften;
    const double length = SecondsAt(out.size());
    const Envelope env{0.03, 1.0, 0.6, 0.15};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // Swings the level between 0.5 and 1.0, 12 times a second.
        const double tremolo = 0.75 + 0.25 * std::sin(kTau * 12.0 * t);
        const double value = soften.Next(hum.Next(110.0), 900.0) + 0.5 * octave.Next(220.0);
        out[i] += static_cast<float>(0.5 * value * tremolo * env.At(t, length));
    }
    Oscillator zap(Wave::Saw);
    LowPass zapSoften;
    const Envelope zapEnv{0.002, 0.05, 0.0, 0.01};
    // Writes without a bounds check, so this length must stay below the clip's 0.7 seconds. The
    // pitch drops from 2000 to 600 Hz on the way.
    for (size_t i = 0; i < SamplesFor(0.15); ++i) {
        const double t = SecondsAt(i);
        const double f = 2000.0 * std::pow(0.3, t / 0.15);
        out[i] +=
            static_cast<float>(0.3 * zapSoften.Next(zap.Next(f), 3000.0) * zapEnv.At(t, 0.15));
    }
    return Finish(std::move(out), 0.6f);
}

Samples Merge(int note) {
    Samples out(SamplesFor(0.45));
    AddBell(out, 0, Midi(note), 0.45, 1.0f, 0.04);
    // A quieter second bell seven semitones higher, 40 ms later; it ends at 0.44 seconds, inside
    // the clip.
    AddBell(out, SamplesFor(0.04), Midi(note + 7), 0.4, 0.35f, 0.04);
    return Finish(std::move(out), 0.6f);
}

// Each merge of a chain sounds higher: E5, A5, C#6.
Samples Merge1() {
    return Merge(76);
}
Samples Merge2() {
    return Merge(81);
}
Samples Merge3() {
    return Merge(85);
}

Samples Click() {
    Samples out(SamplesFor(0.06));
    Oscillator tick(Wave::Sine);
    const Envelope env{0.001, 0.012, 0.0, 0.01};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The pitch falls from 1800 to 1440 Hz within the 0.06 seconds.
        out[i] = static_cast<float>(tick.Next(1800.0 - 6000.0 * t) * env.At(t, 0.06));
    }
    return Finish(std::move(out), 0.5f);
}

Samples Arpeggio(std::initializer_list<int> notes, double step, double length) {
    Samples out(SamplesFor(length));
    size_t start = 0;
    for (const int note : notes) {
        // Every note rings to the end of the clip, so later ones are shorter: the fourth of Reward
        // starts at 0.33 seconds and lasts 0.57. The last start must lie before `length`, or the
        // note's length turns negative.
        AddBell(out, start, Midi(note), length - SecondsAt(start), 0.8f);
        start += SamplesFor(step);
    }
    return Finish(std::move(out), 0.6f);
}

Samples Reward() {
    return Arpeggio({72, 76, 79, 84}, 0.11, 0.9);
}
Samples Unlock() {
    return Arpeggio({79, 84, 88, 91, 96}, 0.08, 1.0);
}

/// A calm 12-second loop (C, Am, F, G at 80 beats a minute) of pad, bass and a slow bell
/// arpeggio. Every note is written modulo the loop length, so the tails of the last bar
/// sound over the first and the end joins the start without a seam.
Samples Bgm() {
    constexpr double kBeat = 0.75;
    constexpr int kBeatsPerChord = 4;
    const std::array<std::array<int, 3>, 4> chords{
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    // 0.75 seconds times 4 beats times 4 chords is 12 seconds, or 529200 samples at 44100 Hz.
    const size_t loop = SamplesFor(kBeat * kBeatsPerChord * chords.size());
    Samples out(loop, 0.0f);
    const auto add = [&](size_t start, size_t index, float value) {
        out[(start + index) % loop] += value;
    };
    for (size_t c = 0; c < chords.size(); ++c) {
        const size_t chordStart = SamplesFor(kBeat * kBeatsPerChord * static_cast<double>(c));
        // Pad: soft triangles swelling in and fading over the next chord.
        const double padLength = kBeat * kBeatsPerChord + 1.2;
        // With sustain at 1.0 the decay has no effect and the pad holds its level. It lasts 4.2
        // seconds and starts to fade at 2.6, so it overlaps the attack of the next chord, which
        // enters at 3.0.
        const Envelope pad{0.8, 10.0, 1.0, 1.6};
        for (const int note : chords[c]) {
            Oscillator osc(Wave::Triangle);
            LowPass soften;
            for (size_t i = 0; i < SamplesFor(padLength); ++i) {
                const double t = SecondsAt(i);
                const float v = soften.Next(osc.Next(Midi(note)), 1200.0);
                add(chordStart, i, static_cast<float>(0.09 * v * pad.At(t, padLength)));
            }
        }
        // Bass on beats one and three.
        for (int beat = 0; beat < kBeatsPerChord; beat += 2) {
            Oscillator osc(Wave::Sine);
            const Envelope bass{0.01, 0.6, 0.0, 0.2};
            // Starts at 0 and 1.5 seconds into the chord; at 1.4 seconds each, the two bass notes
            // never overlap.
            const size_t start = chordStart + SamplesFor(kBeat * beat);
            for (size_t i = 0; i < SamplesFor(1.4); ++i) {
                const double t = SecondsAt(i);
                const double f = Midi(chords[c][0] - 24);
                add(start, i, static_cast<float>(0.22 * osc.Next(f) * bass.At(t, 1.4)));
            }
        }
        // Bells: chord tones an octave up, on the eighths, resting on the last one.
        const std::array<int, 7> pattern{0, 1, 2, 1, 0, 2, 1};
        for (size_t n = 0; n < pattern.size(); ++n) {
            const int note = chords[c][static_cast<size_t>(pattern[n])] + 12;
            // AddBell renders into a buffer of its own, and `add` then folds it into the loop. The
            // seventh bell starts at 2.25 seconds and rings 0.45 seconds into the next chord, or
            // into the first one after the last.
            Samples bell(SamplesFor(1.2), 0.0f);
            AddBell(bell, 0, Midi(note), 1.2, 0.08f);
            const size_t start = chordStart + SamplesFor(kBeat / 2.0 * static_cast<double>(n));
            for (size_t i = 0; i < bell.size(); ++i) {
                add(start, i, bell[i]);
            }
        }
    }
    Normalize(out, 0.55f);
    return out;
}

// Holds function pointers, so nothing is synthesized until a caller runs `make`. The array size
// must be raised along with a new entry.
constexpr std::array<Recipe, 12> kRecipes{{
    {"BGM", Bgm},
    {"ShotCube", ShotCube},
    {"ShotBomb", ShotBomb},
    {"ShotMagent", ShotMagent},
    {"Bomb", Bomb},
    {"Magent", Magent},
    {"Merge1", Merge1},
    {"Merge2", Merge2},
    {"Merge3", Merge3},
    {"Click", Click},
    {"Reward", Reward},
    {"Unlock", Unlock},
}};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Recipe> ClipRecipes() {
    return kRecipes;
}

}  // namespace synth
