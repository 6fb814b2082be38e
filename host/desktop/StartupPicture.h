// --open-picture: the board opens on a picture as soon as the game scene is up.
#pragma once

#include <optional>

class StartupPicture
{
public:
    StartupPicture(std::optional<int> imageId, bool headless) : imageId_(imageId), headless_(headless) {}
    // Hooks the opening onto the start screen's hand-over to the game scene.
    void install();
    // True when the picture could not be opened on a headless run, which then ends with status 1.
    bool failed() const { return failed_; }

private:
    std::optional<int> imageId_;
    bool headless_;
    bool failed_ = false;
};
