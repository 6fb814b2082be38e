/*
 * Opens an SDL device whose callback fills its buffer from a Mixer, and hands play and stopAll on
 * to that mixer. The callback uses mixer_ without a check, so open creates the mixer before the
 * device and close destroys it after. With no device open, play returns false and stopAll does
 * nothing.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/platform/Log.h"

#include <SDL.h>

namespace te {

SdlAudioOutput::~SdlAudioOutput()
{
    close();
}

bool SdlAudioOutput::open()
{
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("audio: no sound (%s)", SDL_GetError());
        return false;
    }
    mixer_ = std::make_unique<Mixer>(kSampleRate, kChannels);
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to what the device takes, so the mixer's
    // format is fixed and the sounds need no resampling of ours.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        logLine("audio: no sound (%s)", SDL_GetError());
        mixer_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = have.samples;
    // SDL opens a device paused; the callback starts running only after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close()
{
    if (!device_) return;
    // Closing ends the callback, so the mixer can be released only after it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::play(const std::string& name, const SoundRef& sound)
{
    (void)name;
    return mixer_ && mixer_->start(sound);
}

void SdlAudioOutput::stopAll()
{
    if (mixer_) mixer_->stopAll();
}

void SdlAudioOutput::setMixObserver(std::function<void(uint64_t)> observer)
{
    // The lock keeps the callback from running observer_ while it is being replaced.
    if (device_) SDL_LockAudioDevice(device_);
    observer_ = std::move(observer);
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes)
{
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A frame is two 16-bit samples, so 1024 bytes are 256 frames.
    const int frames = bytes / int(sizeof(int16_t) * kChannels);
    out->mixer_->mix(reinterpret_cast<int16_t*>(stream), frames);
    if (out->observer_) out->observer_(out->mixer_->begun());
}

} // namespace te
