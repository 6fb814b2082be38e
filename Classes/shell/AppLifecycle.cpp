#include "shell/AppLifecycle.h"

#include "board/WorkSave.h"
#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/Preferences.h"
#include "content/SoundCues.h"
#include "dialogs/NoticeUI.h"
#include "download/zbDownloader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "pack/PackFiles.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"
#include "shell/Game.h"
#include "shell/StartFailure.h"
#include "shell/StartLogo.h"

namespace {

// The frame, the design resolution and the resource pack: what any first
// scene needs. False, told, when the pack cannot be read.
bool prepareScreen(const AppStartDef& def)
{
    NoteMainThread();
    te::Director& director = te::Director::instance();
    director.setAnimationInterval(1.0 / 60.0);

    // The frame in output pixels, not window points: a HiDPI window lays out like the phone it imitates.
    const te::Size frame = director.getFrameSize();
    const float ratio = director.getPixelRatio();
    const DesignSize design = FitDesignResolution(frame.width * ratio, frame.height * ratio);
    director.setDesignResolutionSize(design.width, design.height, te::ResolutionPolicy::NoBorder);
    // A resized window letterboxes the game in the menu bar's light colour.
    director.setBorderColor(te::Color4B(236, 249, 255, 255));

    te::FileUtils& files = te::FileUtils::instance();
    for (const std::string& path : def.searchPaths) files.addSearchPath(path);
    // Without its pack the game would run with no art and every text "null";
    // it stops before anything reads or writes the player's files.
    switch (zbReadData()) {
    case PackState::Loaded:
        break;
    case PackState::Missing: {
        std::string looked;
        for (const std::string& path : def.searchPaths) looked += (looked.empty() ? "" : ", ") + path;
        FailStart("the resource pack res/game.data is missing (looked in " + looked +
                  "); reinstall Tintabel");
        return false;
    }
    case PackState::Damaged:
        FailStart("the resource pack " + files.fullPathForFilename("res/game.data") +
                  " is damaged; reinstall Tintabel");
        return false;
    }
    return true;
}

} // namespace

bool AppDidFinishLaunching(const AppStartDef& def)
{
    if (!prepareScreen(def)) return false;
    te::Director& director = te::Director::instance();
    PreloadSoundCues();
    // Everything the player can click (buttons, menu items, tiles) sounds the same.
    te::ui::Widget::setClickObserver([](te::ui::Widget*) { PlaySoundCue(SoundCue::Tap); });

    zbAgent::GetInstance();
    zbDownloader::SetContentUrl(def.contentUrl);
    // The download room cannot reach the host: its analytics go through the agent here.
    zbDownloader::SetEventSink([](const std::string& event) {
        if (zbAgent* agent = zbAgent::PeekInstance()) agent->tjEvent(event);
    });

    StartLogo* logo = StartLogo::create();
    if (!logo) {
        FailStart("the start screen could not be built");
        return false;
    }
    director.runWithScene(logo->GetScene());
    return true;
}

bool AppShowNoticeOnly(const AppStartDef& def, int textId)
{
    if (!prepareScreen(def)) return false;
    te::Scene* scene = te::Scene::create();
    if (!scene) {
        FailStart("the notice's screen could not be built");
        return false;
    }
    const te::Size win = te::Director::instance().getWinSize();
    scene->addChild(te::ColorLayer::create(te::Color4B(241, 241, 241, 255), win.width, win.height));
    if (auto* logo = te::Sprite::create("res/start_logo_1.png")) {
        logo->setPosition(te::Vec2(win.width * 0.5f, win.height * 0.75f));
        scene->addChild(logo);
    }
    te::Director::instance().runWithScene(scene);
    // Nothing lies behind it: closed, it stays the last word on the screen.
    NoticeUI::Show(scene, GameConfig::GetInstance()->GetText(textId));
    return true;
}

void AppDidEnterBackground()
{
    // A phone may end a background application without another word, so the visit is saved now.
    if (Game* game = Game::GetInstance()) game->SaveOpenBoard(false);
    te::Director::instance().stopAnimation();
}

void AppWillEnterForeground()
{
    te::Director::instance().startAnimation();
}

void AppWillTerminate()
{
    if (Game* game = Game::GetInstance()) game->SaveOpenBoard(true);
    // The last chance for works a full disk kept in memory.
    board::UnsavedWorks::Instance().Retry();
    te::Director& director = te::Director::instance();
    director.stopAnimation();
    // The scene's onExit handlers may still read the database and the catalogue.
    director.reset();
    te::ui::Widget::setClickObserver(nullptr);
    te::MainThreadQueue::instance().clear();
    GameDB::DestroyInstance();
    Preferences::DestroyInstance();
    GameConfig::DestroyInstance();
    zbAgent::DestroyInstance();
    zbDownloader::DestroyInstance();
}

bool AppRestartGame()
{
    // The old scene runs until the new one replaces it at the next frame; its
    // scheduled work (a gallery building tiles from the catalogue) must not
    // run on the catalogue and database destroyed below.
    if (te::Scene* old = te::Director::instance().getRunningScene()) old->cleanup();
    // Kept works belong to the folder being left: written there now or not at all.
    board::UnsavedWorks::Instance().Retry();
    board::UnsavedWorks::Instance().Clear();
    te::MainThreadQueue::instance().clear();
    GameDB::DestroyInstance();
    Preferences::DestroyInstance();
    GameConfig::DestroyInstance();
    zbDownloader::DestroyInstance();
    // Thumbnails and resolved paths of the old folder's works.
    te::TextureCache::instance().removeAllTextures();
    te::FileUtils::instance().clearPathCache();
    Game* game = te::createAutoreleased<Game>();
    if (!game) {
        FailStart("the game scene could not be built on the restored folder");
        return false;
    }
    te::Director::instance().replaceScene(game->GetScene());
    return true;
}
