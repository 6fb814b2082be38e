/*
 * Pending notes are plain flags, so repeats between two Take calls merge and Take answers with at
 * most two sounds. The heard marks outlive Take and Drop and fall only in BeginStroke, which keeps
 * later fills of the same touch silent.
 */
#include "board/logic/StrokeSounds.h"

void StrokeSounds::BeginStroke()
{
    rightHeard_ = wrongHeard_ = false;
}

void StrokeSounds::Note(StrokeNote note)
{
    switch (note) {
    case StrokeNote::Right:
        right_ = true;
        break;
    case StrokeNote::Wrong:
        wrong_ = true;
        break;
    case StrokeNote::ColourDone:
        colour_ = true;
        break;
    case StrokeNote::PictureDone:
        picture_ = true;
        break;
    }
}

std::vector<StrokeSound> StrokeSounds::Take()
{
    std::vector<StrokeSound> out;
    // The finish and the chime do not look at rightHeard_, so they sound even late in a stroke.
    if (picture_)
        out.push_back(StrokeSound::PictureDone);
    else if (colour_)
        out.push_back(StrokeSound::ColourDone);
    else if (right_ && !rightHeard_)
        out.push_back(StrokeSound::Right);
    // A chime or the finish stands for the stroke's fill sound too.
    if (right_ || colour_ || picture_) rightHeard_ = true;
    if (wrong_ && !wrongHeard_) {
        out.push_back(StrokeSound::Wrong);
        wrongHeard_ = true;
    }
    Drop();
    return out;
}

void StrokeSounds::Drop()
{
    right_ = wrong_ = colour_ = picture_ = false;
}
