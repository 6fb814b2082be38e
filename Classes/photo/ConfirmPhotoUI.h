// The photo confirmation: the shot or picked photo as a grey square at a grid
// size of its own, and OK, which turns it into a new photo picture, registers
// it and opens it on the board.
#pragma once

#include "dialogs/DialogBase.h"
#include "photo/PhotoPreview.h"

#include <cstdint>
#include <vector>

class HostServices;
class ScreenNavigator;
class WorksOperations;
namespace te {
class Label;
}

class ConfirmPhotoUI : public DialogBase
{
public:
    // What OK reaches the game scene through: the new picture is registered,
    // reported and opened on the board, and the camera dialog closes.
    struct Hosts
    {
        ScreenNavigator* navigator = nullptr;
        WorksOperations* works = nullptr;
        HostServices* services = nullptr;
    };

    // mirrorX and orientation: the camera's (the album's photo is upright).
    static ConfirmPhotoUI* create(const Hosts& hosts, bool mirrorX, int orientation, bool fromCamera);
    using DialogBase::init;
    bool init(const Hosts& hosts, bool mirrorX, int orientation, bool fromCamera);
    void onEnter() override;
    // Resumes the camera; an album photo is freed.
    void onExit() override;

    bool IsFromCamera() const { return fromCamera; }
    int GetGridSize() const { return gridSize; }
    // Takes a fresh copy of the square at this dialog's grid size and shows it.
    void RessizePhoto();
    // Writes the picture's two files under a new id; false writes nothing.
    bool CreateImage(int& id, int& totalGrids);
    void OnBtnOK();

private:
    bool mirrorX = false;
    int orientation = 0;
    bool fromCamera = false;
    int gridSize = 50;
    Hosts hosts_;
    te::Node* rootNode_ = nullptr;
    te::Label* gridLabel_ = nullptr;
    photo::PreviewSquare preview_;
    // This dialog's own copy, as it came (unturned).
    std::vector<uint8_t> square_;
};
