// --open-picture: the board opens on a picture as soon as the game scene is up.
// A catalogue picture whose files are not here yet (only the content server
// has them) is fetched first, and opens once both files are in.
#pragma once

#include <optional>
#include <string>

class Game;
namespace te {
class Node;
}

class StartupPicture
{
public:
    StartupPicture(std::optional<int> imageId, bool headless) : imageId_(imageId), headless_(headless) {}
    ~StartupPicture();
    StartupPicture(const StartupPicture&) = delete;
    StartupPicture& operator=(const StartupPicture&) = delete;

    // Hooks the opening onto the start screen's hand-over to the game scene.
    void install();
    // After the run: true when the picture could not be opened on a headless
    // run, which then ends with status 1; a fetch the run's end cut short
    // counts, and says so.
    bool Finish();

private:
    void Open(Game* game);
    void Fetch(Game* game);
    void Fail(const std::string& problem);
    void StopListening();

    std::optional<int> imageId_;
    bool headless_;
    bool failed_ = false;
    te::Node* listener_ = nullptr; // retained while the fetch runs
};
