// The game's sounds: each thing the player hears is a cue with its file in
// the pack ("res/sound/…", made at build time). The preferences' sound switch
// silences them all.
#pragma once

enum class SoundCue {
    Tap,         // a button
    RightFill,   // a touch or a stroke that filled right cells
    WrongFill,   // a touch or a stroke that put a colour on the wrong cell
    ColourDone,  // every cell of a colour is filled
    PictureDone, // the picture is finished
};

// The cue's file, for the file utilities.
const char* SoundCueFile(SoundCue cue);
// Plays the cue, unless the player turned sound off.
void PlaySoundCue(SoundCue cue);
// Reads every cue's file now, so the first touch is not kept waiting.
void PreloadSoundCues();
