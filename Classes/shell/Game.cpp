#include "shell/Game.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "galleries/MainPanel.h"
#include "photo/MakeMainPanel.h"
#include "galleries/MyWorksPanel.h"
#include "galleries/SettingPanel.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"

Game* Game::instance_ = nullptr;

Game::Game()
{
    GameDB::GetInstance();
    GameConfig::GetInstance();
    zbAgent::GetInstance();
    instance_ = this;
}

Game::~Game()
{
    if (instance_ == this) instance_ = nullptr;
    if (zbAgent* agent = zbAgent::PeekInstance(); agent && agent->game == this) agent->game = nullptr;
}

Game* Game::GetInstance()
{
    return instance_;
}

bool Game::init()
{
    TINTABEL_ASSERT_MAIN_THREAD();
    if (!te::Node::init()) return false;
    scene_ = te::Scene::create();
    if (!scene_) return false;
    scene_->addChild(this);

    te::FileUtils& files = te::FileUtils::instance();
    const std::string works = files.writablePath() + "myworks/";
    files.createDirectory(works + "myimage/");
    files.createDirectory(works + "mydata/");
    // Work thumbnails ("myimage/%d.png") resolve here before anywhere else.
    files.addSearchPath(works, true);

    zbAgent::GetInstance()->game = this;

    homePanel_ = MainPanel::create();
    if (!homePanel_) {
        te::logLine("Game: the home gallery could not be built");
        // Out of the scene again, so the caller's delete leaves no dangling child.
        removeFromParent();
        return false;
    }
    homePanel_->game = this;
    addChild(homePanel_, 0);
    currentPanel_ = PANEL_HOME;

    InitMainMenu();

    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode key, te::Event* event) { onKeyPressed(key, event); };
    te::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

te::Node* Game::GetCurrentPanelNode() const
{
    switch (currentPanel_) {
    case PANEL_HOME:
        return homePanel_;
    case PANEL_WORKS:
        return worksPanel_;
    case PANEL_MAKE:
        return makePanel_;
    case PANEL_SETTING:
        return settingPanel_;
    default:
        return nullptr;
    }
}

void Game::HideCurrentPanel()
{
    if (te::Node* panel = GetCurrentPanelNode()) panel->setVisible(false);
}

void Game::OnBtnAlbum()
{
    if (currentPanel_ == PANEL_NONE || currentPanel_ == PANEL_HOME) return;
    HideCurrentPanel();
    homePanel_->open();
    currentPanel_ = PANEL_HOME;
}

void Game::OnBtnMyWorks()
{
    if (currentPanel_ == PANEL_NONE || currentPanel_ == PANEL_WORKS) return;
    if (!worksPanel_) {
        worksPanel_ = MyWorksPanel::create();
        if (!worksPanel_) return te::logLine("Game: the works gallery could not be built");
        worksPanel_->game = this;
        addChild(worksPanel_, 0);
    }
    HideCurrentPanel();
    worksPanel_->open();
    currentPanel_ = PANEL_WORKS;
}

void Game::OnBtnCamera()
{
    if (currentPanel_ == PANEL_NONE || currentPanel_ == PANEL_MAKE) return;
    if (!makePanel_) {
        makePanel_ = MakeMainPanel::create();
        if (!makePanel_) return te::logLine("Game: the make tab could not be built");
        addChild(makePanel_, 0);
    }
    if (te::Node* dot = getChildByTag(kCameraTipTag)) {
        dot->removeFromParent();
        GameDB* db = GameDB::GetInstance();
        db->cameraTipSeen = 1;
        db->SaveSetting();
    }
    HideCurrentPanel();
    makePanel_->open();
    currentPanel_ = PANEL_MAKE;
}

void Game::OnBtnSetting()
{
    if (currentPanel_ == PANEL_NONE || currentPanel_ == PANEL_SETTING) return;
    if (!settingPanel_) {
        settingPanel_ = SettingPanel::create();
        if (!settingPanel_) return te::logLine("Game: the settings panel could not be built");
        addChild(settingPanel_, 0);
    }
    HideCurrentPanel();
    settingPanel_->open();
    currentPanel_ = PANEL_SETTING;
}

void Game::onKeyPressed(te::KeyCode key, te::Event* event)
{
    if (key != te::KeyCode::Back) return;
    // The board answers the key itself, and leaving the game from under it would lose the visit.
    if (board_) return;
    // An open dialog that does not take the key (the editor, say) must not let it quit the game.
    if (dialogs_.AnyOpen()) return;
    if (currentPanel_ == PANEL_SETTING) {
        if (menu_)
            if (te::Node* album = menu_->getChildByName("album")) ChangeMenuState(album);
        OnBtnAlbum();
        return;
    }
    zbAgent::GetInstance()->ExitGame();
}
