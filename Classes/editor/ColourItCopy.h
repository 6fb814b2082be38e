// "Colour it": a photo picture made of an editor picture's square, so the
// player can colour their own drawing on the board while the drawing stays
// an editor picture.
#pragma once

#include "editor/logic/ImageBuffer.h"

#include <string>

class GameDB;

// Each cell of the square a pixel; white is background, the other colours are
// numbered in order of first appearance, more than 40 reduced to 40.
inline constexpr int kColourItColors = 40;

// Writes the copy's picture data file and grey preview under a new id,
// registers it (AddPhoto with its numbered cells) and saves the list. The new
// id, or 0 when nothing was made: then no file or record of the copy is left.
int MakeColourCopy(GameDB& db, const std::string& writable, const ImageBuffer& rgb);
