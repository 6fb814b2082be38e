// The picture tile every catalogue gallery shows: a frame, the picture in
// its window (the player's works image, else the catalogue preview), the
// half-picture placeholder and the completed mark. Each gallery gives its
// own sizes and places (TileLook); the rules are the same everywhere.
//
// Children are placed from the tile's centre, so a tile node of any content
// size (the frame's, or none) keeps them in place.
#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace te {
class Node;
class Sprite;
} // namespace te

struct TileLook
{
    float window = 248;             // the frame's clear window, in points
    float shrink = 1.0f;            // times the window fit, for every picture
    float halfShrink = 1.0f;        // times that again, for half pictures
    bool halfPlaceholder = true;    // half pictures show "half_base" until started
    te::Vec2 completedAt{115, 123}; // from the tile's centre
    te::Vec2 newTagAt{-129, 129};   // top-left corner of the new tag
    te::Vec2 progressAt{115, -115}; // centre of the progress ring, from the tile's centre

    static TileLook Home();
    static TileLook Category();
    static TileLook Works();
};

namespace gallerytile {

constexpr int kHalfPictureType = 98;
// A preview or works image larger than this on a side is refused undecoded.
constexpr int kMaxPictureSide = 1024;
// The picture's clear window is centred 4 points left of and 4 above the tile's centre.
const te::Vec2 kWindowOffset(-4, 4);

std::string Thumbnail(int imageId);
std::string DataFile(int imageId);
std::string WorksImage(int imageId);

// The tile's centre in its own space.
te::Vec2 Centre(const te::Node* tile);
// Whether the file's PNG header declares a size a tile may decode.
bool PictureSizeAllowed(const std::string& name);
// The works image if it loads, else the preview; null when neither does.
te::Sprite* PictureSprite(int imageId);

// Puts the picture (named "image", under the frame, nearest filtering) on
// the tile, replacing any old one; false leaves a bare frame.
bool SetPicture(te::Node* tile, int imageId, int typeId, const TileLook& look);
// Adds or removes the "completed" mark.
void SetCompleted(te::Node* tile, bool completed, const TileLook& look);
// Half pictures: the picture shows once a works data file exists, the
// placeholder ("half_base") until then. Other types are left alone.
void ApplyHalfPicture(te::Node* tile, int imageId, int typeId, const TileLook& look);
// The new tag ("new").
void AddNewTag(te::Node* tile, const TileLook& look);
// The grey square ("placeholder") a tile shows in its window until its
// picture is in: one shared texture and no file read, so a tile can show the
// moment its cell is wanted. Setting the picture takes it away.
void AddPlaceholder(te::Node* tile, const TileLook& look);

// The catalogue picture's percentage from the player database's counts;
// -1 when it is not started or finished (progressbadge::Percent).
int WorkPercent(int imageId);
// The progress ring at the look's place, or none when percent < 0.
void SetProgress(te::Node* tile, int percent, const TileLook& look);

// The mark ("mark", over the window at `at` in the holder's space) of a
// picture whose files are not in: pulsing while they are on their way, a
// still retry mark once they are given up.
void ShowMark(te::Node* holder, bool failed, const te::Vec2& at);
// The answer to a tap on a picture still loading: its loading mark (made if
// there is none) swells once, then pulses on.
void NudgeMark(te::Node* holder, const te::Vec2& at);
// The action tags of the two movements, for tests.
constexpr int kPulseTag = 0x9015e;
constexpr int kNudgeTag = 0x9015f;

// The whole content after a change of the work: picture, half rule, mark, ring.
void Refresh(te::Node* tile, int imageId, int typeId, const TileLook& look);
// Drops the picture's texture from the texture cache (a tile leaving for good).
void DropPictureTexture(te::Node* tile);

} // namespace gallerytile
