// What a touch or a stroke sounds like, from the cells it painted.
#include "board/logic/StrokeSounds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Script: "|" begins a stroke; r, w, c, p note a right fill, a wrong fill, a
// colour done, the picture done; "." takes the sounds (after a paint event).
// Heard: R, W, C, P for each sound, in order.
std::string Play(const std::string& script)
{
    StrokeSounds s;
    std::string heard;
    for (char ch : script) {
        switch (ch) {
        case '|':
            s.BeginStroke();
            break;
        case 'r':
            s.Note(StrokeNote::Right);
            break;
        case 'w':
            s.Note(StrokeNote::Wrong);
            break;
        case 'c':
            s.Note(StrokeNote::ColourDone);
            break;
        case 'p':
            s.Note(StrokeNote::PictureDone);
            break;
        case '.':
            for (StrokeSound x : s.Take())
                heard += x == StrokeSound::Right        ? 'R'
                         : x == StrokeSound::Wrong      ? 'W'
                         : x == StrokeSound::ColourDone ? 'C'
                                                        : 'P';
            break;
        case 'x':
            s.Drop();
            break;
        }
    }
    return heard;
}

TEST(StrokeSounds, AStrokeIsHeardOncePerKindOfFill)
{
    struct Case
    {
        const char* what;
        const char* script;
        const char* heard;
    } cases[] = {
        {"one tap", "|r.", "R"},
        {"a stroke over six cells", "|r.r.r.r.r.r.", "R"},
        {"two taps", "|r.|r.", "RR"},
        {"a stroke crossing wrong cells", "|r.w.r.w.", "RW"},
        {"wrong first", "|w.r.", "WR"},
        {"a bucket fill at once", "|rrrr.", "R"},
        {"nothing painted", "|.|..", ""},
        {"a colour done mid-stroke replaces the fill", "|rc.r.", "C"},
        {"a colour done after the fill was heard", "|r.rc.", "RC"},
        {"the last cell: the finish, not the chime", "|r.rcp.", "RP"},
        {"a tap that finishes", "|rcp.", "P"},
        {"notes dropped are never heard", "|rw x.r.", "R"},
        {"a new stroke after a finish", "|rcp.|w.", "PW"},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.script), c.heard) << c.what;
}

} // namespace
