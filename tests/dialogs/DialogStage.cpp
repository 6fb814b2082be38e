#include "DialogStage.h"

#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

namespace dialogtest {

CountingDialog* CountingDialog::create(const DialogDef& def)
{
    return te::createAutoreleased<CountingDialog>(def);
}

void CountingDialog::onExit()
{
    ++exits;
    DialogBase::onExit();
}

void CountingDialog::Leave()
{
    ++leaves;
    DialogBase::Leave();
}

void DialogStage::SetUp()
{
    te::Director& director = te::Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    window(720, 1280);
    scene = te::Scene::create();
    parent = te::Node::create();
    scene->addChild(parent);
    te::EventDispatcher* dispatcher = &te::EventDispatcher::instance();

    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event*) {
        if (code == te::KeyCode::Back) ++gameBackKeys;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, parent);

    // A tile claims every touch it hears, as a gallery's scroll view would.
    te::Node* tile = te::Node::create();
    parent->addChild(tile, 0);
    auto* one = te::TouchListenerOneByOne::create();
    one->onTouchBegan = [this](te::Touch* t, te::Event*) {
        below.push_back("tile:began" + std::to_string(t->getId()));
        return true;
    };
    one->onTouchMoved = [this](te::Touch* t, te::Event*) {
        below.push_back("tile:moved" + std::to_string(t->getId()));
    };
    one->onTouchEnded = [this](te::Touch* t, te::Event*) {
        below.push_back("tile:ended" + std::to_string(t->getId()));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(one, tile);

    te::Node* board = te::Node::create();
    parent->addChild(board, kBoardZ);
    auto* all = te::TouchListenerAllAtOnce::create();
    auto log = [this](const char* what) {
        return [this, what](const std::vector<te::Touch*>& touches, te::Event*) {
            std::string line = std::string("board:") + what;
            for (te::Touch* t : touches) line += std::to_string(t->getId());
            below.push_back(line);
        };
    };
    all->onTouchesBegan = log("began");
    all->onTouchesMoved = log("moved");
    all->onTouchesEnded = log("ended");
    all->onTouchesCancelled = log("cancelled");
    dispatcher->addEventListenerWithSceneGraphPriority(all, board);

    director.runWithScene(scene);
    frame();
}

void DialogStage::TearDown()
{
    te::Director::instance().reset();
    te::AutoreleasePool::instance().drain();
}

void DialogStage::window(float width, float height, te::ResolutionPolicy policy)
{
    te::Director& director = te::Director::instance();
    director.setFrameSize(width, height);
    director.setDesignResolutionSize(720, 1280, policy);
}

void DialogStage::frame()
{
    te::Director::instance().mainLoop(1.0f / 60);
}

CountingDialog* DialogStage::openDialog(const DialogDef& def)
{
    CountingDialog* dialog = CountingDialog::create(def);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    float y = 640;
    for (const char* name : {"btn_ok", "btn_no"}) {
        te::ui::Button* b = te::ui::Button::create();
        b->setContentSize(te::Size(200, 100));
        b->setPosition(te::Vec2(360, y));
        dialog->addChild(b, 1, name);
        y -= 150;
    }
    parent->addChild(dialog, kDialogZ);
    return dialog;
}

te::ui::Button* DialogStage::button(te::Node* dialog, const std::string& name)
{
    auto* b = dialog ? dialog->getChildByName<te::ui::Button*>(name) : nullptr;
    EXPECT_NE(b, nullptr) << name;
    return b;
}

void DialogStage::down(int finger, te::Vec2 window)
{
    te::EventDispatcher::instance().input().touchDown(finger, window);
}

void DialogStage::move(int finger, te::Vec2 window)
{
    te::EventDispatcher::instance().input().touchMove(finger, window);
}

void DialogStage::up(int finger, te::Vec2 window)
{
    te::EventDispatcher::instance().input().touchUp(finger, window);
}

void DialogStage::tap(int finger, te::Vec2 window)
{
    down(finger, window);
    up(finger, window);
}

void DialogStage::backKey()
{
    te::EventDispatcher::instance().input().keyPress(te::KeyCode::Back);
}

te::Vec2 DialogStage::over(const te::Node* node)
{
    const te::Size& s = node->getContentSize();
    return te::Director::instance().worldToWindow(
        node->convertToWorldSpace(te::Vec2(s.width / 2, s.height / 2)));
}

} // namespace dialogtest
