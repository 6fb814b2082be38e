#include "content/SoundCues.h"

#include "content/Preferences.h"

#include "engine/audio/SoundPlayer.h"

const char* SoundCueFile(SoundCue cue)
{
    switch (cue) {
    case SoundCue::Tap:
        return "res/sound/tap.wav";
    case SoundCue::RightFill:
        return "res/sound/fill_right.wav";
    case SoundCue::WrongFill:
        return "res/sound/fill_wrong.wav";
    case SoundCue::ColourDone:
        return "res/sound/colour_done.wav";
    case SoundCue::PictureDone:
        return "res/sound/picture_done.wav";
    }
    return "";
}

void PlaySoundCue(SoundCue cue)
{
    if (!Preferences::GetInstance()->Sound()) return;
    te::SoundPlayer::instance().play(SoundCueFile(cue));
}

void PreloadSoundCues()
{
    for (SoundCue cue : {SoundCue::Tap, SoundCue::RightFill, SoundCue::WrongFill, SoundCue::ColourDone,
                         SoundCue::PictureDone})
        te::SoundPlayer::instance().load(SoundCueFile(cue));
}
