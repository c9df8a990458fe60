/*
 * Synthesises notes from a table of instruments. PlayNote makes a buffer for the note and its
 * release, and Contour works out the pitch at each control step. AddPartial and AddNoise then mix
 * their sounds into that buffer, both following the same contour, and Envelope shapes the sum
 * last. Pitches count semitones, with 69 at 440 Hz. The noise is seeded from the buffer's length,
 * so equal arguments give equal samples.
 */
#include "pack/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace tw::pack {

// Every instrument is a few sine partials and a band of noise under one envelope.
struct Instrument {
    struct Partial {
        float ratio;  // To the note's frequency.
        float gain;
        float decay = 0;  // Seconds in which it falls to a third; 0 holds.
    };
    struct Noise {
        // With its gain of 0 an instrument has no noise, as AddNoise's loop ends before the first
        // sample.
        Partial band{1, 0};
        // The resonance of the band-pass: a higher value lets through a narrower band round its
        // centre.
        float sharpness = 1;
    };

    std::string_view name;
    std::vector<Partial> partials{};
    Noise noise{};
    // Must stay above 0, as must release and bendTime, because each is used as a divisor.
    float attack = 0.002f;   // Seconds.
    float release = 0.05f;   // Seconds that it sounds on after the note's end.
    float bend = 0;          // Semitones by which it starts off pitch,
    float bendTime = 0.05f;  // and the seconds in which it settles.
    float vibrato = 0;       // Semitones.
    float pitch = 69;
    // Replaces attack and release in Envelope; the release still lengthens the buffer, but with
    // silence.
    bool swells = false;  // Rises and falls over the note's length.
};

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kVibratoRate = 5.2f;
constexpr float kVibratoOnset = 0.7f;
// Kept below half the sample rate, where partials would fold back as false tones and the noise
// filter's tangent would run to infinity.
constexpr float kHighestFrequency = kSampleRate * 0.45f;
// Contour makes one entry for each step and the mixers index it by i / kControlStep, so all of
// them must use this same value.
constexpr int kControlStep = 16;  // Samples between changes of pitch.

// clang-format off
const Instrument kInstruments[] = {
    {.name = "koto", .partials = {{1, .5, .75}, {2.001, .34, .5}, {3.004, .22, .32}, {4.008, .08, .22}, {5.015, .1, .15},
                                  {6.03, .07, .1}, {7.04, .05, .07}, {9.07, .03, .04}},
     .noise = {{6, .3, .008}, 1}, .release = 1.8, .bend = .18, .bendTime = .04},
    {.name = "shamisen", .partials = {{1, .3, .22}, {2, .3, .24}, {3, .26, .2}, {4.01, .18, .17}, {5.01, .15, .16},
                                      {6.02, .1, .14}, {8.04, .08, .12}, {11.06, .05, .1}},
     .noise = {{4, .8, .012}, .8}, .release = .5, .bend = .35, .bendTime = .025},
    {.name = "bass", .partials = {{1, .65, .9}, {2, .32, .55}, {3.003, .14, .3}, {4.01, .06, .16}},
     .attack = .006, .release = .4},
    {.name = "flute", .partials = {{1, .5}, {2, .09}, {3, .07}, {4, .015}}, .noise = {{2, .09}, 5},
     .attack = .07, .release = .14, .bend = -.7, .bendTime = .06, .vibrato = .2},
    {.name = "sho", .partials = {{1, .2}, {1.003, .12}, {2, .1}, {2.995, .05}, {4.004, .03}, {5, .012}},
     .attack = .9, .release = 1.1},
    {.name = "conch", .partials = {{1, .42}, {2, .32}, {3, .2}, {4, .1}, {5, .05}, {6, .02}}, .noise = {{3, .06}, 3},
     .attack = .14, .release = .22, .bend = -2.5, .bendTime = .11, .vibrato = .1, .pitch = 57},
    {.name = "taiko", .partials = {{1, .85, .24}, {1.59, .36, .13}, {2.14, .22, .08}, {2.65, .14, .05}},
     .noise = {{7, .7, .02}, .7}, .release = .9, .bend = 7, .bendTime = .025, .pitch = 38},
    {.name = "shime", .partials = {{1, .45, .055}, {1.6, .24, .035}, {2.3, .14, .02}},
     .noise = {{6, .45, .014}, .8}, .release = .2, .bend = 3, .bendTime = .01, .pitch = 65},
    {.name = "tsuzumi", .partials = {{1, .7, .11}, {2, .16, .06}, {3, .06, .04}},
     .noise = {{5, .25, .006}, 1}, .release = .4, .bend = 3.5, .bendTime = .06, .pitch = 60},
    {.name = "clack", .partials = {{1, .55, .028}, {1.47, .26, .02}, {2.4, .16, .012}},
     .noise = {{2, .5, .005}, 1}, .attack = .0005, .release = .15, .pitch = 88},
    {.name = "bell", .partials = {{1, .45, .7}, {1.003, .15, .9}, {2.76, .16, .3}, {5.4, .07, .12}},
     .attack = .001, .release = 1.8, .pitch = 93},
    {.name = "metal", .partials = {{1, .28, .14}, {1.41, .24, .11}, {2.13, .2, .09}, {2.87, .15, .06}, {3.9, .1, .04}},
     .noise = {{3, .5, .012}, .7}, .attack = .0005, .release = .5, .pitch = 91},
    {.name = "gong", .partials = {{1, .42, 1.9}, {1.012, .22, 1.7}, {2.02, .2, 1.2}, {2.72, .17, .9}, {3.8, .1, .6},
                                  {5.3, .06, .35}},
     .noise = {{6, .2, .04}, .7}, .attack = .008, .release = 3.5, .pitch = 45},
    {.name = "tone", .partials = {{1, .5}, {2, .08}}, .attack = .01, .release = .08},
    {.name = "wind", .noise = {{1, 1.1}, 2}, .release = .01, .pitch = 81, .swells = true},
    {.name = "burst", .noise = {{1, 1.6, .09}, .6}, .attack = .001, .release = .35, .pitch = 69},
};
// clang-format on

float Frequency(float pitch) {
    // Twelve semitones double the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
    return 440 * std::exp2((pitch - 69) / 12);
}

// `phase` is in turns, from 0 to 1.
float Sine(float phase) {
    // Takes the table entry at or below the phase, without interpolation: 0.25 reads entry 2048,
    // which is 1. The one extra entry keeps a phase of exactly 1 inside the table.
    constexpr int kSteps = 8192;
    static const auto table = [] {
        std::array<float, kSteps + 1> values;
        for (int i = 0; i <= kSteps; ++i) values[i] = std::sin(kTau * i / kSteps);
        return values;
    }();
    return table[static_cast<int>(phase * kSteps)];
}

float DecayPerSample(const Instrument::Partial& partial) {
    // Multiplied in at each sample, this brings the gain to 1/e, about 0.37, after `decay`
    // seconds.
    return partial.decay > 0 ? std::exp(-1 / (partial.decay * kSampleRate)) : 1;
}

// The note's frequency at every control step.
std::vector<float> Contour(const Instrument& instrument, float pitch, float endPitch, float seconds, size_t samples) {
    // The extra entry covers a last step that is not full: 40 samples need entries 0 to 2, and 40
    // / 16 alone gives 2.
    std::vector<float> contour(samples / kControlStep + 1);
    for (size_t i = 0; i < contour.size(); ++i) {
        const float time = static_cast<float>(i * kControlStep) / kSampleRate;
        // The bend dies away exponentially. The taiko starts 7 semitones high and is still about
        // 2.6 high after its bendTime of 0.025 seconds.
        const float bend = instrument.bend * std::exp(-time / instrument.bendTime);
        const float vibrato =
            instrument.vibrato * std::min(1.f, time / kVibratoOnset) * std::sin(kTau * kVibratoRate * time);
        // The slide runs evenly in semitones, not in hertz: halfway from 57 to 69 it stands at 63,
        // about 311 Hz. After the note's end it holds endPitch through the release.
        contour[i] = Frequency(std::lerp(pitch, endPitch, std::min(1.f, time / seconds)) + bend + vibrato);
    }
    return contour;
}

void AddPartial(const Instrument::Partial& partial, const std::vector<float>& contour, std::vector<float>& samples) {
    constexpr float kInaudible = 1e-4f;
    const float decay = DecayPerSample(partial);
    float gain = partial.gain;
    float phase = 0;
    // Stops once the gain is too small to hear, which spares most of the buffer for partials that
    // decay fast.
    for (size_t i = 0; i < samples.size() && gain > kInaudible; ++i, gain *= decay) {
        const float frequency = contour[i / kControlStep] * partial.ratio;
        // The loop still lowers the gain while a partial is too high, so if the pitch falls it
        // returns at the loudness due by then.
        if (frequency > kHighestFrequency) continue;
        samples[i] += gain * Sine(phase);
        // Adding up the phase, rather than computing it from the time, keeps the wave free of
        // jumps when the frequency changes. A step is at most 0.45 of a turn, so one subtraction
        // is enough to wrap it.
        phase += frequency / kSampleRate;
        if (phase >= 1) phase -= 1;
    }
}

// White noise through a state-variable band-pass filter that follows the pitch.
void AddNoise(const Instrument::Noise& noise, const std::vector<float>& contour, std::vector<float>& samples) {
    constexpr float kInaudible = 1e-4f;
    std::minstd_rand random(samples.size());
    const float decay = DecayPerSample(noise.band);
    float gain = noise.band.gain;
    float tuning = 0, bandState = 0, lowState = 0;
    for (size_t i = 0; i < samples.size() && gain > kInaudible; ++i, gain *= decay) {
        if (i % kControlStep == 0) {
            const float centre = std::min(contour[i / kControlStep] * noise.band.ratio, kHighestFrequency);
            // The tangent makes the digital filter's centre fall on the wanted frequency. It is
            // costly, so it is renewed only when the contour moves on.
            tuning = std::tan(kTau / 2 * centre / kSampleRate);
        }
        const float white = 2.f * static_cast<float>(random()) / static_cast<float>(random.max()) - 1;
        // This value comes from both states as the previous sample left them, so they may be
        // advanced only afterwards.
        const float band = (bandState + tuning * (white - lowState)) / (1 + tuning * (tuning + 1 / noise.sharpness));
        lowState += 2 * tuning * band;
        bandState = 2 * band - bandState;
        samples[i] += gain * band;
    }
}

float Envelope(const Instrument& instrument, float time, float seconds) {
    // Half a turn of sine, squared: 0 at the start, 0.5 at a quarter of the note, 1 in the middle
    // and back to 0. The test of the time also keeps the phase inside Sine's table.
    if (instrument.swells) return time < seconds ? std::pow(Sine(time / seconds / 2), 2.f) : 0;
    // Stays at 1 until the note ends. Halfway through the release it is 0.5, which the square
    // below turns into a gain of 0.25.
    const float fade = std::clamp(1 - (time - seconds) / instrument.release, 0.f, 1.f);
    // The attack goes on rising into the release when the note is shorter: a sho of 0.45 seconds
    // with an attack of 0.9 has reached only half its gain at its end.
    return std::min(1.f, time / instrument.attack) * fade * fade;
}

}  // namespace

// The name must match exactly; an unknown one gives null. The pointer leads into the constant
// table, so callers do not free it.
const Instrument* FindInstrument(std::string_view name) {
    const Instrument* found = std::ranges::find(kInstruments, name, &Instrument::name);
    return found == std::end(kInstruments) ? nullptr : found;
}

float OwnPitch(const Instrument& instrument) {
    return instrument.pitch;
}

std::vector<float> PlayNote(const Instrument& instrument, float pitch, float endPitch, float seconds) {
    // The buffer outlasts the note: one second of koto takes 2.8 seconds of samples.
    std::vector<float> samples(static_cast<size_t>((seconds + instrument.release) * kSampleRate));
    const std::vector<float> contour = Contour(instrument, pitch, endPitch, seconds, samples.size());
    for (const auto& partial : instrument.partials) AddPartial(partial, contour, samples);
    AddNoise(instrument.noise, contour, samples);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The envelope scales the finished sum, so it has to follow every partial and the noise.
        samples[i] *= Envelope(instrument, static_cast<float>(i) / kSampleRate, seconds);
    }
    return samples;
}

}  // namespace tw::pack
