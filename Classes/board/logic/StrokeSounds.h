// Which sounds a paint action makes. A touch or a stroke is heard once for
// its right fills and once for its wrong ones, however many cells it
// crosses; a colour completed is heard as a chime in place of the fill, and
// the picture completed as the finish in place of both.
//
//   sounds.BeginStroke();                 // finger down
//   sounds.Note(StrokeNote::Right); ...   // each cell as it is painted
//   for (StrokeSound s : sounds.Take()) play(s);   // after each paint event
#pragma once

#include <vector>

enum class StrokeNote { Right, Wrong, ColourDone, PictureDone };
enum class StrokeSound { Right, Wrong, ColourDone, PictureDone };

class StrokeSounds
{
public:
    // A new touch: its first right and wrong fills are heard again.
    void BeginStroke();
    void Note(StrokeNote note);
    // What the notes since the last Take sound like, and forgets them.
    std::vector<StrokeSound> Take();
    // Forgets notes not taken (painting nobody should hear, such as a load).
    void Drop();

private:
    bool right_ = false, wrong_ = false, colour_ = false, picture_ = false;
    bool rightHeard_ = false, wrongHeard_ = false;
};
