#include "audio_clips.h"

#include <cmath>

#include "noise.h"
#include "synth.h"
#include "wav_writer.h"

namespace ts::artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPeakDb = -1.0f;
constexpr float kDt = 1.0f / kSampleRate;

std::vector<float> finish(std::vector<float> s, float fadeIn, float fadeOut) {
    fadeEdges(s, fadeIn, fadeOut);
    normalise(s, kPeakDb);
    return s;
}

// Crisp tick: two high partials with a very fast decay.
std::vector<float> buttonClick() {
    auto s = silence(0.025f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i * kDt;
        s[i] = std::exp(-t / 0.004f) *
               (std::sin(2 * kPi * 3100 * t) + 0.4f * std::sin(2 * kPi * 5300 * t));
    }
    return finish(s, 0.0004f, 0.004f);
}

// Whoosh: noise through a band-pass whose centre rises, under a soft swell.
std::vector<float> panelSound() {
    auto s = silence(0.2f);
    Rng rng(0x5eed01);
    BandPass band;
    for (size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / s.size();
        float hz = 350.0f * std::pow(9.0f, u);
        float swell = std::sin(kPi * std::pow(u, 0.7f));
        s[i] = band.process(rng.signedUniform(), hz, 1.8f) * swell * swell;
    }
    return finish(s, 0.005f, 0.02f);
}

// Wooden knock: a low tone near 180 Hz sagging slightly in pitch, a woody overtone and a short
// filtered noise transient.
std::vector<float> marbleBoard() {
    auto s = silence(0.15f);
    Rng rng(0x5eed02);
    LowPass tone;
    float phase = 0, phase2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i * kDt;
        float hz = 180.0f + 25.0f * std::exp(-t / 0.01f);
        phase += 2 * kPi * hz * kDt;
        phase2 += 2 * kPi * hz * 2.76f * kDt;
        float body = std::exp(-t / 0.035f) * std::sin(phase) +
                     0.35f * std::exp(-t / 0.012f) * std::sin(phase2);
        float click = tone.process(rng.signedUniform(), 2500.0f) * std::exp(-t / 0.003f) * 2.5f;
        s[i] = body + click;
    }
    return finish(s, 0.0005f, 0.02f);
}

// Hollow drop: a falling tone with a cavity resonance, then a few quick rattles against the pocket.
std::vector<float> marbleHole() {
    auto s = silence(0.3f);
    Rng rng(0x5eed03);
    BandPass cavity;
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i * kDt;
        float hz = 170.0f + 480.0f * std::exp(-t / 0.07f);
        phase += 2 * kPi * hz * kDt;
        float env = std::exp(-t / 0.09f) * (1.0f - std::exp(-t / 0.003f));
        float tone = std::sin(phase) + 0.3f * std::sin(3 * phase);
        s[i] = cavity.process(tone * env, hz * 1.5f, 2.0f) * 0.8f + 0.5f * tone * env;
    }
    const float rattles[] = {0.13f, 0.175f, 0.21f, 0.24f, 0.262f};
    BandPass knock;
    for (int k = 0; k < 5; ++k) {
        size_t start = static_cast<size_t>(rattles[k] * kSampleRate);
        float gain = 0.55f * std::pow(0.72f, static_cast<float>(k));
        for (size_t i = start; i < s.size(); ++i) {
            float t = (i - start) * kDt;
            if (t > 0.02f) break;
            float ping =
                std::sin(2 * kPi * (1400.0f - 120.0f * k) * t) * 0.6f + rng.signedUniform() * 0.4f;
            s[i] += knock.process(ping, 1600.0f, 3.0f) * gain * std::exp(-t / 0.004f) * 3.0f;
        }
    }
    return finish(s, 0.001f, 0.03f);
}

// One bright plucked note: a few harmonics, each decaying faster than the last, with a gentle
// vibrato.
float note(float hz, float t, float decay) {
    if (t < 0) return 0;
    float vib = 1.0f + 0.004f * std::sin(2 * kPi * 5.5f * t) * std::min(t / 0.15f, 1.0f);
    float v = 0;
    const float weights[] = {1.0f, 0.5f, 0.28f, 0.14f};
    for (int h = 0; h < 4; ++h)
        v += weights[h] * std::exp(-t * (h + 1) / decay) *
             std::sin(2 * kPi * hz * (h + 1) * vib * t);
    return v * (1.0f - std::exp(-t / 0.004f));
}

// Fanfare: a rising C-major arpeggio that lands on a held chord.
std::vector<float> winner() {
    auto s = silence(1.2f);
    struct Hit {
        float at, hz, decay, gain;
    };
    const Hit hits[] = {
        {0.00f, 523.25f, 0.25f, 0.8f}, {0.11f, 659.26f, 0.25f, 0.8f},
        {0.22f, 783.99f, 0.25f, 0.8f}, {0.33f, 1046.5f, 0.6f, 0.9f},
        {0.33f, 783.99f, 0.6f, 0.5f},  {0.33f, 659.26f, 0.6f, 0.5f},
        {0.33f, 523.25f, 0.6f, 0.5f},  {0.55f, 1318.5f, 0.45f, 0.35f},
    };
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i * kDt;
        for (const Hit& h : hits) s[i] += h.gain * note(h.hz, t - h.at, h.decay);
    }
    return finish(s, 0.002f, 0.25f);
}

}  // namespace

std::vector<Clip> allClips() {
    return {
        {"ButtonClick", buttonClick()}, {"PanelSound", panelSound()},
        {"MarbleBoard", marbleBoard()}, {"MarbleHole", marbleHole()},
        {"Winner", winner()},
    };
}

}  // namespace ts::artgen
