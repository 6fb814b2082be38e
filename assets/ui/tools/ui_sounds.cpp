// tintabel-ui-sounds: makes the game's sounds from code, so no recorded file
// ships: each is a few soft tones with an envelope, written as a 16-bit mono
// WAV at 48 kHz.
//
//   tintabel-ui-sounds OUT_DIR     writes OUT_DIR/<name>.wav for every sound below
#include "engine/audio/WavFile.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// One tone: a sine gliding from `from` to `to` Hz, with some of its octave
// for warmth, rising over `attack` seconds and then dying away with time
// constant `decay`; it fades to zero over its last 5 ms so it never clicks.
struct Tone
{
    double start, length;
    double from, to;
    double level;
    double attack, decay;
    double octave = 0.15;
};

struct Recipe
{
    const char* name;
    std::vector<Tone> tones;
};

// Levels stay well below full scale: these play under the player's music.
const Recipe kRecipes[] = {
    // A light tick for buttons.
    {"tap", {{0, 0.045, 1500, 1250, 0.16, 0.002, 0.012, 0.0}}},
    // A round drop for a right fill: short, so a quick series stays clean.
    {"fill_right", {{0, 0.14, 880, 900, 0.22, 0.003, 0.045}}},
    // A low, muffled bump for a wrong fill: it says no without scolding.
    {"fill_wrong", {{0, 0.2, 220, 170, 0.24, 0.008, 0.07, 0.35}}},
    // Two rising notes when a colour is done (E5, B5).
    {"colour_done",
     {{0, 0.3, 659.25, 659.25, 0.18, 0.004, 0.1}, {0.08, 0.4, 987.77, 987.77, 0.18, 0.004, 0.13}}},
    // A bright arpeggio for a finished picture (C5 E5 G5 C6), the last note held.
    {"picture_done",
     {{0, 0.5, 523.25, 523.25, 0.15, 0.005, 0.18},
      {0.11, 0.5, 659.25, 659.25, 0.15, 0.005, 0.18},
      {0.22, 0.5, 783.99, 783.99, 0.15, 0.005, 0.2},
      {0.33, 1.0, 1046.5, 1046.5, 0.17, 0.005, 0.35}}},
};

te::SoundData Render(const Recipe& recipe)
{
    double end = 0;
    for (const Tone& t : recipe.tones) end = std::max(end, t.start + t.length);
    std::vector<double> mix(size_t(std::ceil(end * kRate)), 0.0);
    for (const Tone& t : recipe.tones) {
        const size_t first = size_t(t.start * kRate);
        const size_t n = size_t(t.length * kRate);
        double phase = 0;
        for (size_t i = 0; i < n && first + i < mix.size(); ++i) {
            const double s = double(i) / kRate;
            const double f = t.from + (t.to - t.from) * (s / t.length);
            phase += 2 * kPi * f / kRate;
            double env = s < t.attack ? s / t.attack : std::exp(-(s - t.attack) / t.decay);
            env *= std::min(1.0, (t.length - s) / 0.005);
            const double wave = (std::sin(phase) + t.octave * std::sin(2 * phase)) / (1 + t.octave);
            mix[first + i] += t.level * env * wave;
        }
    }
    te::SoundData sound;
    sound.sampleRate = kRate;
    sound.channels = 1;
    sound.samples.reserve(mix.size());
    for (double v : mix) sound.samples.push_back(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return sound;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tintabel-ui-sounds OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tintabel-ui-sounds: %s cannot be made: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const Recipe& r : kRecipes) {
        const std::string path = (dir / (std::string(r.name) + ".wav")).string();
        if (!te::writeFileAtomically(path, te::encodeWav(Render(r)))) {
            std::fprintf(stderr, "tintabel-ui-sounds: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
