// Where a backend's sounds go: a device that plays them, or a record of what
// would have played. Calls come from the main thread.
#pragma once

#include "engine/audio/SoundData.h"

#include <string>

namespace te {

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Starts `sound` now; `name` is what the caller asked for (its file),
    // for outputs that keep a record. False when it will not be heard.
    virtual bool play(const std::string& name, const SoundRef& sound) = 0;
    // Silences whatever is playing.
    virtual void stopAll() = 0;
};

} // namespace te
