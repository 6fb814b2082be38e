#include "shell/Game.h"

#include "board/DrawPanel.h"
#include "dialogs/ShareUI.h"
#include "dialogs/TabPanel.h"
#include "engine/platform/Log.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"

void Game::DoShowUI(int id, int argument)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    dialogs_.Show(Hosts(), this, id, argument,
                  [](const std::string& event) { zbAgent::GetInstance()->tjEvent(event); });
}

void Game::DoCloseUI(int id)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    dialogs_.Close(id);
}

te::Node* Game::GetUI(int id) const
{
    return dialogs_.Get(id);
}

ScreenHosts Game::Hosts()
{
    return {this, this, this, this};
}

void Game::DoOpenEditor(int pictureId)
{
    // The editor takes over from the make tab until it closes.
    if (TabPanel* tab = GetTabPanel(PANEL_MAKE)) tab->close();
    ShowUI(UI_MAKE_PNG, pictureId);
}

void Game::DoReturnFromEditor()
{
    if (TabPanel* tab = GetTabPanel(PANEL_MAKE)) tab->open();
}

void Game::DoShowRatingPrompt()
{
    ShowUI(UI_PRAISE, 0);
}

void Game::DoShowHalfPictureTip(int textId)
{
    ShowUI(UI_TIP_TEXT, textId);
}

void Game::DoShareWork(int imageId, bool reload, bool isPhoto)
{
    // The share screen lies on the board, so that leaving it returns to the board.
    te::Node* parent = board_ ? static_cast<te::Node*>(board_) : this;
    ShareUI* share = ShareUI::create(this);
    if (!share) {
        te::logLine("share: the share screen could not be built for picture %d", imageId);
        return;
    }
    share->SetShareImage(imageId, reload, isPhoto);
    parent->addChild(share, kShareOnBoardZ);
}

void Game::DoShareImage(const std::string& path)
{
    zbAgent::GetInstance()->ShareImage(path);
}

void Game::DoPraise()
{
    zbAgent::GetInstance()->Praise();
}

void Game::DoContactUs()
{
    zbAgent::GetInstance()->ContactUs();
}

void Game::DoTjStartImage(int imageId)
{
    zbAgent::GetInstance()->tjStartImage(imageId);
}

void Game::DoTjCompletedImage(int imageId)
{
    zbAgent::GetInstance()->tjCompletedImage(imageId);
}

void Game::DoTjEvent(const std::string& event)
{
    zbAgent::GetInstance()->tjEvent(event);
}

bool Game::DoIsShowAdBanner()
{
    return zbAgent::GetInstance()->IsShowAdBanner();
}

void Game::DoShakePhone(int times)
{
    zbAgent::GetInstance()->ShakePhone(times);
}

void Game::StartCameraDevice()
{
    zbAgent::GetInstance()->StartCameraDevice();
}

void Game::StopCameraDevice()
{
    zbAgent::GetInstance()->StopCameraDevice();
}

void Game::SwitchCamera()
{
    zbAgent::GetInstance()->SwitchCamera();
}

void Game::PickPhotoInAlbum()
{
    zbAgent::GetInstance()->PickPhotoInAlbum();
}

void Game::TipCameraAccessSetting()
{
    zbAgent::GetInstance()->TipCameraAccessSetting();
}

void Game::SetCameraSink(CameraSink* sink)
{
    zbAgent::GetInstance()->SetCameraSink(sink);
}
