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

    void ShowDrawPanel(int imageId, bool isPhoto) override;
    void CloseDrawPanel(int imageId, bool refresh, bool firstCompleted) override;
    DrawPanel* GetDrawPanel() const { return board_; }
    // The open board saves its work as a back would, and stays open
    // (background and quit).
    void SaveOpenBoard(bool appEnding);
    // A catalogue picture's work changed (removed: it was deleted): cached
    // thumbnails are dropped and every gallery redraws the picture's tile.
    void RefreshImage(int imageId, bool removed);
    void RefreshPhoto(int photoId) override;
    void ResetWorks(int imageId) override;
    void RemoveWorks(int imageId) override;
    void RemoveWorksData(int imageId);
    void AddPhoto(int photoId) override;
    void ResetPhoto(int photoId) override;
    void RemovePhoto(int photoId) override;

    void ShowUI(int id, int argument) override;
    void CloseUI(int id) override;
    // Null when that dialog is not open.
    te::Node* GetUI(int id) const;
    DialogRegistry& Dialogs() { return dialogs_; }
    // This scene as each interface, for the screens it makes.
    ScreenHosts Hosts();
    void OpenEditor(int pictureId) override;
    void ReturnFromEditor() override;

    // The board's intents, mapped to the dialogs that answer them.
    void ShowRatingPrompt() override;
    void ShowHalfPictureTip(int textId) override;

    // The rest of the board's and the screens' host calls.
    void ShareWork(int imageId, bool reload, bool isPhoto) override;
    void ShareImage(const std::string& path) override;
    void SaveBackup() override;
    void Praise() override;
    void ContactUs() override;
    void tjStartImage(int imageId) override;
    void tjCompletedImage(int imageId) override;
    void tjEvent(const std::string& event) override;
    bool IsShowAdBanner() override;
    void ShakePhone(int times) override;
    void StartCameraDevice() override;
    void StopCameraDevice() override;
    void SwitchCamera() override;
    void PickPhotoInAlbum() override;
    void TipCameraAccessSetting() override;
    void SetCameraSink(CameraSink* sink) override;
    // The window's title follows the open picture's progress.
    void OnBoardProgress(int imageId, int percent) override;
    // "Tintabel" on the galleries, "Tintabel — N %" while a picture is open.
    static std::string WindowTitle(int percent);

    // Tag of the slides between a panel and the board, so a new slide stops the old one.
    static constexpr int kSlideActionTag = 0x51de;
    static constexpr int kCameraTipTag = 222;
    static constexpr float kSlideSeconds = 0.3f;
    // The share screen over the board.
    static constexpr int kShareOnBoardZ = 100;

private:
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
