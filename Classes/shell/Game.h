// The game scene: the four tab panels, the bottom menu that switches them,
// the colouring board while a picture is open, and the dialogs opened by id.
//
// Sections of the sources: Game.cpp (construction, init, tabs, back key),
// GameMenu.cpp (the bottom menu), GameBoard.cpp (the board's slides),
// GameWorks.cpp (the operations on works and the galleries' refresh),
// GameDialogs.cpp (the dialog registry, the editor's turns and the host
// services).
//
// It is the one implementation of the interfaces the board and the screens
// reach it by: BoardHost, ScreenNavigator, WorksOperations, HostServices and
// CameraHost.
#pragma once

#include "board/BoardHost.h"
#include "dialogs/CameraHost.h"
#include "dialogs/DialogIds.h"
#include "dialogs/HostServices.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/WorksOperations.h"
#include "engine/scene/Node.h"
#include "shell/DialogRegistry.h"

#include <string>

namespace te {
class Scene;
class Event;
enum class KeyCode : int;
} // namespace te

class TabPanel;
class DrawPanel;

enum CurrentPanel : int {
    PANEL_NONE = 0,
    PANEL_HOME = 1,
    PANEL_WORKS = 2,
    PANEL_MAKE = 3,
    PANEL_SETTING = 4,
};

class Game : public te::Node,
             public BoardHost,
             public ScreenNavigator,
             public WorksOperations,
             public HostServices,
             public CameraHost
{
public:
    // Creates the player database, the catalogue and the agent if needed.
    Game();
    ~Game() override;
    static Game* GetInstance();

    bool init() override;
    te::Scene* GetScene() const { return scene_; }

    void InitMainMenu();
    void CreateMenuItem(const std::string& name, int textId, float x, float y, const std::string& iconPath);
    void ChangeMenuState(te::Node* item);
    te::Node* GetMenu() const { return menu_; }

    te::Node* GetCurrentPanelNode() const;
    int GetCurrentPanel() const { return currentPanel_; }
    // The tab for a PANEL_ value; null until its first visit.
    TabPanel* GetTabPanel(int panel) const;
    void HideCurrentPanel();
    void OnBtnAlbum();
    void OnBtnMyWorks();
    void OnBtnCamera();
    void OnBtnSetting();
    void onKeyPressed(te::KeyCode key, te::Event* event);

    DrawPanel* GetDrawPanel() const { return board_; }
    // The open board saves its work as a back would, and stays open
    // (background and quit).
    void SaveOpenBoard(bool appEnding);
    // A catalogue picture's work changed (removed: it was deleted): cached
    // thumbnails are dropped and every gallery redraws the picture's tile.
    void RefreshImage(int imageId, bool removed);
    void RemoveWorksData(int imageId);

    // Null when that dialog is not open.
    te::Node* GetUI(int id) const;
    DialogRegistry& Dialogs() { return dialogs_; }
    // This scene as each interface, for the screens it makes.
    ScreenHosts Hosts();

    // The board and the screens both share works and send events: one name each.
    void ShareWork(int imageId, bool reload, bool isPhoto)
    {
        ScreenNavigator::ShareWork(imageId, reload, isPhoto);
    }
    void tjEvent(const std::string& event) { HostServices::tjEvent(event); }

    void StartCameraDevice() override;
    void StopCameraDevice() override;
    void SwitchCamera() override;
    void PickPhotoInAlbum() override;
    void TipCameraAccessSetting() override;
    void SetCameraSink(CameraSink* sink) override;
    // "Tintabel" on the galleries, "Tintabel — N %" while a picture is open.
    static std::string WindowTitle(int percent);

    // Tag of the slides between a panel and the board, so a new slide stops the old one.
    static constexpr int kSlideActionTag = 0x51de;
    static constexpr int kCameraTipTag = 222;
    static constexpr float kSlideSeconds = 0.3f;
    // After a board's slide out, frames enough for it to be freed.
    static constexpr float kSweepDelaySeconds = 0.1f;
    // The share screen over the board.
    static constexpr int kShareOnBoardZ = 100;

private:
    // ScreenNavigator and BoardHost: the board's slides and the dialogs.
    void DoShowDrawPanel(int imageId, bool isPhoto) override;
    void DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted) override;
    void DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                           bool nextIsPhoto) override;
    // A new board for the picture slides in from the right; false when it could not be made.
    bool SlideBoardIn(int imageId, bool isPhoto);
    // The open board slides to away and is removed; refresh redraws its picture's tiles.
    void LeaveBoard(int imageId, bool refresh, te::Vec2 away);
    // The current tab and the menu come back from the left.
    void SlidePanelBack();
    void DoShowUI(int id, int argument) override;
    void DoCloseUI(int id) override;
    void DoOpenEditor(int pictureId) override;
    void DoReturnFromEditor() override;
    // The board's intents, mapped to the dialogs that answer them.
    void DoShowRatingPrompt() override;
    void DoShowHalfPictureTip(int textId) override;
    void DoShareWork(int imageId, bool reload, bool isPhoto) override;
    // The window's title follows the open picture's progress.
    void DoOnBoardProgress(int imageId, int percent) override;

    // WorksOperations.
    void DoRefreshPhoto(int photoId) override;
    void DoResetWorks(int imageId) override;
    void DoRemoveWorks(int imageId) override;
    void DoAddPhoto(int photoId) override;
    void DoResetPhoto(int photoId) override;
    void DoRemovePhoto(int photoId) override;

    // HostServices and the board's forwarded calls.
    void DoShareImage(const std::string& path) override;
    void DoSaveBackup() override;
    void DoPickBackup() override;
    void DoPraise() override;
    void DoContactUs() override;
    void DoTjStartImage(int imageId) override;
    void DoTjCompletedImage(int imageId) override;
    void DoTjEvent(const std::string& event) override;
    bool DoIsShowAdBanner() override;
    void DoShakePhone(int times) override;

    // Heals the works whose image or record a kill left behind, a few a frame.
    void StartDriftHeal(const std::string& writable);
    static constexpr int kHealsPerFrame = 4;
    static constexpr float kDriftHealDelay = 0.5f;
    static constexpr const char* kDriftHealKey = "drift heal";

    void OnMenuItemClicked(te::Node* icon);
    // Builds the tab on its first visit, hides the current one and opens it.
    // False when it could not be built (the current tab stays).
    bool OpenTab(int panel);

    te::Scene* scene_ = nullptr;
    // By PANEL_ value; not owned (children of this node).
    TabPanel* tabs_[PANEL_SETTING + 1] = {};
    DrawPanel* board_ = nullptr;
    // Whether the open board shows a photo or editor picture.
    bool boardIsPhoto_ = false;
    int currentPanel_ = PANEL_NONE;
    te::Node* menu_ = nullptr;
    // Mutable: a lookup drops entries whose node has left the scene.
    mutable DialogRegistry dialogs_;

    static Game* instance_;
};
