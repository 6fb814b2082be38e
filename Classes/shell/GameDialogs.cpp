#include "shell/Game.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "picture/PicturePaths.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"

void Game::ShowUI(int id, int argument)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    dialogs_.Show(this, this, id, argument,
                  [](const std::string& event) { zbAgent::GetInstance()->tjEvent(event); });
}

void Game::CloseUI(int id)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    dialogs_.Close(id);
}

te::Node* Game::GetUI(int id) const
{
    return dialogs_.Get(id);
}

void Game::ShowRatingPrompt()
{
    ShowUI(UI_PRAISE, 0);
}

void Game::ShowHalfPictureTip(int textId)
{
    ShowUI(UI_TIP_TEXT, textId);
}

void Game::ShareWork(int imageId, bool reload, bool isPhoto)
{
    // Until the share screen is in, the works image the board just wrote goes straight to the host.
    te::FileUtils& files = te::FileUtils::instance();
    const std::string path = picfile::WorksImagePath(imageId, isPhoto, files.writablePath());
    if (files.isFileExist(path))
        zbAgent::GetInstance()->ShareImage(path);
    else
        te::logLine("share: picture %d has no works image yet, so there is nothing to share", imageId);
}

void Game::ShareImage(const std::string& path)
{
    zbAgent::GetInstance()->ShareImage(path);
}

void Game::Praise()
{
    zbAgent::GetInstance()->Praise();
}

void Game::ContactUs()
{
    zbAgent::GetInstance()->ContactUs();
}

void Game::tjStartImage(int imageId)
{
    zbAgent::GetInstance()->tjStartImage(imageId);
}

void Game::tjCompletedImage(int imageId)
{
    zbAgent::GetInstance()->tjCompletedImage(imageId);
}

void Game::tjEvent(const std::string& event)
{
    zbAgent::GetInstance()->tjEvent(event);
}

bool Game::IsShowAdBanner()
{
    return zbAgent::GetInstance()->IsShowAdBanner();
}

void Game::ShakePhone(int times)
{
    zbAgent::GetInstance()->ShakePhone(times);
}
