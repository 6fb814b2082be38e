#include "shell/Game.h"
#include "shell/DamageNotice.h"
#include "shell/StartNotice.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/NoticeUI.h"
#include "dialogs/TutorialUI.h"
#include "download/zbDownloader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "galleries/MainPanel.h"
#include "galleries/MyWorksPanel.h"
#include "galleries/SettingPanel.h"
#include "photo/MakeMainPanel.h"
#include "picture/DriftHeal.h"
#include "picture/PicturePaths.h"
#include "picture/RecordsRebuild.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"

#include <ctime>
#include <memory>

namespace {

// The tabs of the bottom menu: each is built on its first visit.
struct TabRow
{
    int panel;
    const char* what; // for the log line when it cannot be built
    TabPanel* (*create)(Game& game);
};

const TabRow kTabs[] = {
    {PANEL_HOME, "the home gallery", [](Game& g) -> TabPanel* { return MainPanel::create(&g, &g); }},
    {PANEL_WORKS, "the works gallery", [](Game& g) -> TabPanel* { return MyWorksPanel::create(&g); }},
    {PANEL_MAKE, "the make tab", [](Game& g) -> TabPanel* { return MakeMainPanel::create(&g); }},
    {PANEL_SETTING, "the settings panel", [](Game& g) -> TabPanel* { return SettingPanel::create(&g); }},
};

const TabRow* tabRow(int panel)
{
    for (const TabRow& row : kTabs)
        if (row.panel == panel) return &row;
    return nullptr;
}

} // namespace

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
    // Messages are drawn by the game: a system box would stop the frame loop.
    NoticeUI::TakeOverMessageBox();

    te::FileUtils& files = te::FileUtils::instance();
    const std::string writable = files.writablePath();
    files.createDirectory(picfile::WorksImageDir(writable));
    files.createDirectory(picfile::WorksDataDir(writable));
    // Work thumbnails ("myimage/%d.png") resolve here before anywhere else.
    files.addSearchPath(picfile::WorksDir(writable), true);
    // Before any gallery reads the records. The downloader puts its folder on
    // the search paths, where downloaded pictures are found for the rebuild.
    zbDownloader::GetInstance();
    picfile::RebuildDamagedRecords(*GameDB::GetInstance(), writable);

    // The home gallery is the first tab shown, and the game cannot start without it.
    TabPanel* home = tabRow(PANEL_HOME)->create(*this);
    if (!home) {
        te::logLine("Game: the home gallery could not be built");
        // Out of the scene again, so the caller's delete leaves no dangling child.
        removeFromParent();
        return false;
    }
    tabs_[PANEL_HOME] = home;
    addChild(home, 0);
    currentPanel_ = PANEL_HOME;

    InitMainMenu();

    // First run: the tutorial on the scene itself, after the game scene, so it lies above everything.
    if (GameDB::GetInstance()->tutorialShown == 0) {
        if (TutorialUI* tutorial = TutorialUI::create())
            scene_->addChild(tutorial);
        else
            te::logLine("Game: the first-run tutorial could not be built");
    }

    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode key, te::Event* event) { onKeyPressed(key, event); };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    ShowDamageNotices();
    ShowStartNotices();
    StartDriftHeal(writable);
    te::Director::instance().setWindowTitle(WindowTitle(-1));
    return true;
}

// Off the first frames: a few works a frame, once the home gallery shows.
void Game::StartDriftHeal(const std::string& writable)
{
    auto heal = std::make_shared<picfile::DriftHeal>(writable, std::time(nullptr));
    scheduleOnce(
        [this, heal](float) {
            schedule(
                [this, heal](float) {
                    std::vector<picfile::HealedWork> healed;
                    const bool more = heal->Step(*GameDB::GetInstance(), kHealsPerFrame, healed);
                    for (const picfile::HealedWork& h : healed) RefreshImage(h.imageId, false);
                    if (!more) unschedule(kDriftHealKey);
                },
                0, kDriftHealKey);
        },
        kDriftHealDelay, "drift heal start");
}

TabPanel* Game::GetTabPanel(int panel) const
{
    return panel > PANEL_NONE && panel <= PANEL_SETTING ? tabs_[panel] : nullptr;
}

te::Node* Game::GetCurrentPanelNode() const
{
    return GetTabPanel(currentPanel_);
}

void Game::HideCurrentPanel()
{
    if (te::Node* panel = GetCurrentPanelNode()) panel->setVisible(false);
}

bool Game::OpenTab(int panel)
{
    if (currentPanel_ == PANEL_NONE || currentPanel_ == panel) return false;
    const TabRow* row = tabRow(panel);
    if (!row) return false;
    if (!tabs_[panel]) {
        TabPanel* tab = row->create(*this);
        if (!tab) {
            te::logLine("Game: %s could not be built", row->what);
            return false;
        }
        tabs_[panel] = tab;
        addChild(tab, 0);
    }
    HideCurrentPanel();
    tabs_[panel]->open();
    currentPanel_ = panel;
    return true;
}

void Game::OnBtnAlbum()
{
    OpenTab(PANEL_HOME);
}

void Game::OnBtnMyWorks()
{
    OpenTab(PANEL_WORKS);
}

void Game::OnBtnCamera()
{
    if (!OpenTab(PANEL_MAKE)) return;
    // The red dot on the camera item is seen once the tab has been visited.
    if (te::Node* dot = menu_ ? menu_->getChildByTag(kCameraTipTag) : nullptr) {
        dot->removeFromParent();
        GameDB* db = GameDB::GetInstance();
        db->cameraTipSeen = 1;
        db->SaveSetting();
    }
}

void Game::OnBtnSetting()
{
    OpenTab(PANEL_SETTING);
}

void Game::onKeyPressed(te::KeyCode key, te::Event* event)
{
    if (key == te::KeyCode::Question || key == te::KeyCode::F1) {
        // Over the board as over the galleries; an open dialog keeps the key to itself.
        if (!dialogs_.AnyOpen()) ShowUI(UI_KEY_HELP, 0);
        return;
    }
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
