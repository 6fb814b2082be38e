// The WAV format as the engine plays it: RIFF "WAVE", PCM, 16 bits, one or
// two channels. This is the one reader and the one writer of the sound files
// the build makes and the game opens.
#pragma once

#include "engine/audio/SoundData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace te {

// Far above any sound the game plays: a larger file is refused, not read.
constexpr size_t kMaxWavBytes = 16u << 20;

// Fills `out` from a whole file's bytes. False, with `why` saying what is
// wrong (not RIFF, not PCM 16-bit, a chunk running past the end, ...), when
// the bytes are not such a file; `out` is then left empty.
bool decodeWav(const uint8_t* data, size_t size, SoundData& out, std::string& why);

// The file's bytes for a sound of 1 or 2 channels at a positive rate.
std::vector<uint8_t> encodeWav(const SoundData& sound);

} // namespace te
