#include "HeadlessGame.h"

#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "pack/PackFiles.h"
#include "platform/zbAgent.h"

HeadlessGame::HeadlessGame(const std::filesystem::path& writable) : session_(720, 1280)
{
    if (!session_.ok()) return;
    te::FileUtils& files = te::FileUtils::instance();
    files.setWritablePath(writable.string() + "/");
    files.addSearchPath(std::string(TINTABEL_OUT_DIR) + "/");
    zbReadData();
    const DesignSize design = FitDesignResolution(720, 1280);
    te::Director::instance().setDesignResolutionSize(design.width, design.height,
                                                     te::ResolutionPolicy::NoBorder);
    GameDB::GetInstance();
    zbAgent::GetInstance();
}

HeadlessGame::~HeadlessGame()
{
    te::Director::instance().reset();
    te::MainThreadQueue::instance().clear();
    GameConfig::DestroyInstance();
    GameDB::DestroyInstance();
    zbAgent::DestroyInstance();
}
