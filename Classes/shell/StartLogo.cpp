#include "shell/StartLogo.h"

#include "content/GameDB.h"
#include "download/zbDownloader.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "platform/JniUtil.h"
#include "shell/Game.h"
#include "shell/ProductNotice.h"
#include "shell/StartFailure.h"

#include <algorithm>

namespace {
std::function<void(Game*)> onGameShown;
StartLogo::Timing timing;
} // namespace

void StartLogo::SetOnGameShown(std::function<void(Game*)> hook)
{
    onGameShown = std::move(hook);
}

void StartLogo::SetTiming(const Timing& t)
{
    timing = t;
    timing.waitSeconds = std::max(0.f, timing.waitSeconds);
    timing.fadeSeconds = std::max(0.f, timing.fadeSeconds);
}

StartLogo* StartLogo::create()
{
    return te::createAutoreleased<StartLogo>();
}

StartLogo::StartLogo() = default;

StartLogo::~StartLogo() = default;

te::Label* StartLogo::createLable(const std::string& text, float x, float y)
{
    auto* label = te::Label::createWithSystemFont(text, "", 22, te::Size(), te::TextHAlignment::Left,
                                                  te::TextVAlignment::Top);
    label->setAnchorPoint(te::Vec2(0, 0.5f));
    label->setPosition(x, y);
    label->setTextColor(te::Color4B(0, 0, 0, 255));
    addChild(label);
    return label;
}

bool StartLogo::init()
{
    if (!te::Node::init()) return false;
    scene_ = te::Scene::create();
    if (!scene_) return false;
    scene_->addChild(this);
    setName("start");

    const te::Size win = te::Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), w, h));

    auto* toGame = te::CallFunc::create([this] { GoToGame(); });
    if (auto* logo = te::Sprite::create("res/start_logo_1.png")) {
        logo->setName("logo");
        logo->setPosition(te::Vec2(w * 0.5f, h * 0.5f + 50));
        logo->setCascadeOpacityEnabled(true);
        addChild(logo);
        logo->runAction(te::Sequence::create(
            {te::DelayTime::create(timing.waitSeconds), te::FadeOut::create(timing.fadeSeconds), toGame}));
    } else {
        // Without its logo the screen still lasts as long and leads to the game.
        te::logLine("StartLogo: res/start_logo_1.png not loaded; starting without the logo");
        runAction(
            te::Sequence::create({te::DelayTime::create(timing.waitSeconds + timing.fadeSeconds), toGame}));
    }

    // Asked now so that the first run's stamp is written; outside the
    // new-player period the catalogue check runs while the logo shows.
    if (!GameDB::GetInstance()->IsNewPlayerTime()) zbDownloader::GetInstance()->CheckAndDownloadConfig();

    if (!timing.notices) return true;
    if (const ProductNotice* notice = FindProductNotice(JniUtil::callString(HostMethods::getAppName))) {
        createLable(notice->lines[0], 50, 130);
        createLable(notice->lines[1], 50, 95);
        createLable(notice->lines[2], 50, 60);
    }

    auto* title = te::Label::createWithSystemFont("健康游戏忠告", "", 35);
    title->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    title->setPosition(w * 0.5f, 395);
    title->setTextColor(te::Color4B(0, 0, 0, 255));
    addChild(title);

    auto* body =
        te::Label::createWithSystemFont("抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
                                        "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。",
                                        "", 30);
    body->setAnchorPoint(te::Vec2(0.5f, 1.0f));
    body->setPosition(w * 0.5f, 350);
    body->setTextColor(te::Color4B(0, 0, 0, 255));
    addChild(body);
    return true;
}

void StartLogo::GoToGame()
{
    Game* game = te::createAutoreleased<Game>();
    if (!game) {
        FailStart("the game scene could not be built");
        return;
    }
    gameScene_ = game->GetScene();
    te::Director::instance().replaceScene(gameScene_);
    if (onGameShown) onGameShown(game);
}
