/*
 * Starts the real game for a test and takes it down again. SetUp writes a save, opens a headless
 * session, loads the content and installs the recording bridge before it makes the game, then adds
 * the probe. Tests act through the session's script and read the probe, the bridge's calls, the
 * pixels or the files written. Much of the state sits in singletons, so TearDown has to clear them
 * for the next test.
 */
#include "GameStage.h"

#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/Preferences.h"
#include "engine/backend/ScriptTarget.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pack/PackFiles.h"
#include "platform/JniUtil.h"
#include "platform/zbAgent.h"
#include "shell/Game.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gamestage {

HostAnswer RecordingBridge::call(const std::string& name, const std::string&,
                                 const std::vector<HostArg>& args)
{
    // Joins the name and its arguments with spaces, numbers in decimal: "tjEvent" with the string
    // "stars:3" becomes "tjEvent stars:3". The signature is left out.
    std::string line = name;
    for (const HostArg& a : args)
        line += " " + (std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                              : std::to_string(std::get<int>(a)));
    calls.push_back(line);
    HostAnswer answer;
    answer.offered = true;
    return answer;
}

int RecordingBridge::count(const std::string& call) const
{
    int n = 0;
    // The whole line must match, so "ShareImage" does not count "ShareImage /path".
    for (const std::string& c : calls) n += c == call;
    return n;
}

void GameStage::SetUp()
{
    static int serial = 0;
    // The process id keeps parallel runs apart, the serial keeps apart the tests of one run. A
    // leftover directory of the same name is emptied first.
    writable = fs::temp_directory_path() /
               ("tintabel-dialogs-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(writable);
    fs::create_directories(writable);
    {
        // A local GameDB writes the save and is gone before the game is made, so the tutorial
        // choice is already on disk by then.
        GameDB db(writable.string() + "/");
        db.tutorialShown = tutorialShown() ? 1 : 0;
        db.Save();
    }
    session = std::make_unique<te::HeadlessSession>(windowWidth(), windowHeight());
    // A failed ASSERT here skips the test body, but TearDown still runs, on a stage that may be
    // half built.
    ASSERT_TRUE(session->ok());
    te::FileUtils& files = te::FileUtils::instance();
    files.setWritablePath(writable.string() + "/");
    files.addSearchPath(std::string(TINTABEL_OUT_DIR) + "/");
    zbReadData();
    beforeGame();
    const DesignSize design = FitDesignResolution(windowWidth(), windowHeight());
    te::Director::instance().setDesignResolutionSize(design.width, design.height,
                                                     te::ResolutionPolicy::NoBorder);
    // Set before the agent and the game exist, so calls they make while starting are recorded too.
    JniUtil::SetBridge(&bridge);
    zbAgent::GetInstance();
    game = te::createAutoreleased<Game>();
    ASSERT_NE(game, nullptr);
    te::Director::instance().runWithScene(game->GetScene());

    // Under the dialogs and the board, above the tabs: whatever reaches it went through.
    te::Node* probeNode = te::Node::create();
    game->addChild(probeNode, 5);
    auto* one = te::TouchListenerOneByOne::create();
    one->onTouchBegan = [this](te::Touch*, te::Event*) {
        probe.push_back("began");
        return true;
    };
    one->onTouchMoved = [this](te::Touch*, te::Event*) { probe.push_back("moved"); };
    // A touch that passes through can leave both "began" and "all-began", so entries are not a
    // count of touches.
    auto* all = te::TouchListenerAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<te::Touch*>&, te::Event*) {
        probe.push_back("all-began");
    };
    all->onTouchesMoved = [this](const std::vector<te::Touch*>&, te::Event*) {
        probe.push_back("all-moved");
    };
    auto* dispatcher = &te::EventDispatcher::instance();
    dispatcher->addEventListenerWithSceneGraphPriority(one, probeNode);
    dispatcher->addEventListenerWithSceneGraphPriority(all, probeNode);
    frames(2);
}

void GameStage::TearDown()
{
    // The scene goes first, while the session and the singletons are still there for its nodes.
    // Queued jobs are then dropped, not run.
    te::Director::instance().reset();
    te::MainThreadQueue::instance().clear();
    // The game drew the message boxes; the next stage's game takes them over again.
    te::setMessageBoxOverride(nullptr);
    te::TextureCache::instance().removeAllTextures();
    te::FileUtils::instance().clearPathCache();
    session.reset();
    GameConfig::DestroyInstance();
    GameDB::DestroyInstance();
    Preferences::DestroyInstance();
    zbAgent::DestroyInstance();
    // The bridge is a member of this fixture, so the pointer must not outlast it.
    JniUtil::SetBridge(nullptr);
    fs::remove_all(writable);
}

void GameStage::tap(const std::string& path)
{
    session->script().tap(path);
    // The ASSERT leaves only this helper: the test is marked failed but carries on after the call.
    ASSERT_TRUE(session->runScript()) << session->script().error().text();
}

void GameStage::tapAt(float x, float y)
{
    session->script().tap(te::Vec2(x, y));
    session->runScript();
}

void GameStage::backKey()
{
    session->script().keyBack();
    session->runScript();
}

te::Node* GameStage::find(const std::string& path) const
{
    te::Scene* scene = te::Director::instance().getRunningScene();
    return scene ? te::findNodeByNames(scene, path) : nullptr;
}

te::Image GameStage::shot() const
{
    te::Image image;
    session->readPixels(image);
    return image;
}

std::vector<uint8_t> GameStage::file(const std::string& name) const
{
    std::ifstream in(writable / name, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace gamestage
