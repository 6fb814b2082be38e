// The picture data file: its payload (grid and palette) and its two envelopes.
// Catalogue pictures hold a length word and a zlib stream of the payload;
// photo pictures hold the payload as it is.
//
// Every reader takes a byte buffer, so a download can be checked with the same
// code before it is stored. A file that fails a check is answered exactly like
// a missing one: false, with the reason in *error (when given) and nothing in
// the output. Checks: payload at most kMaxPayloadBytes, 1 <= W, H <= kMaxEdge,
// 0 <= N <= kMaxColors, L == W * H, every cell byte <= N, no field past the end.
#pragma once

#include "picture/PictureData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picfile {

enum class Envelope { Catalogue, Photo };

// The plain payload (the photo envelope).
bool ReadPayload(const uint8_t* data, size_t size, PictureData& out, std::string* error = nullptr);
// The catalogue envelope: inflates, then reads the payload.
bool ReadCatalogue(const uint8_t* data, size_t size, PictureData& out, std::string* error = nullptr);
bool ReadPicture(const uint8_t* data, size_t size, Envelope envelope, PictureData& out,
                 std::string* error = nullptr);

// The largest file of an envelope the decoder can take (a full payload,
// compressed without gain for the catalogue envelope).
uint64_t MaxPictureFileBytes(Envelope envelope);

// Reads a picture data file through the engine's file utilities: a relative
// name is found in the resource pack or the search paths. A file on disk
// larger than MaxPictureFileBytes is refused unread. A rejected or missing
// file leaves one log line naming it and the reason.
bool LoadPictureFile(const std::string& name, Envelope envelope, PictureData& out,
                     std::string* error = nullptr);

// The payload bytes of a picture (reserved word 1, cell step 1).
std::vector<uint8_t> EncodePayload(const PictureData& picture);
// Wraps any payload bytes in the catalogue envelope (length word + zlib
// stream). Empty when the payload is larger than any reader accepts.
std::vector<uint8_t> WrapCatalogue(const uint8_t* payload, size_t size);
// Inflates a catalogue envelope back to its payload bytes, without reading
// the payload itself. False on a damaged or oversized envelope.
bool UnwrapCatalogue(const uint8_t* data, size_t size, std::vector<uint8_t>& payload,
                     std::string* error = nullptr);
std::vector<uint8_t> EncodePicture(const PictureData& picture, Envelope envelope);

// Writes a picture data file through a temporary file and a rename.
bool SavePictureFile(const std::string& path, const PictureData& picture, Envelope envelope);

} // namespace picfile
