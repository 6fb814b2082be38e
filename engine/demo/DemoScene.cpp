/*
 * Builds the whole demo screen and returns it as one scene. createDemoScene puts a backdrop behind
 * everything, then lets one helper per feature add its nodes at fixed design points. The pager has
 * to exist before the button, because the button's click handler turns its pages. Once built, the
 * screen moves by itself through repeating actions and the particle emitter, or by input to the
 * list, the pager and the button.
 */
#include "DemoScene.h"

#include "DemoArt.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <string>

namespace demo {

using namespace te;

// Colours repeat every four pages. The second modulo keeps a negative i in range: -1 % 4 is -1,
// plus 4 is 3, so page -1 looks like page 3.
Color3B pageColor(int i)
{
    static const Color3B kColors[] = {{70, 130, 180}, {60, 170, 110}, {200, 120, 50}, {150, 80, 170}};
    return kColors[((i % 4) + 4) % 4];
}

namespace {

// Has to stay the same as the key used in buttonTexture().
const char* const kButtonImage = "demo:button";

// Rows start at y = 1160 and step down by 42, so the tenth sits at 1160 - 9 × 42 = 782.
void addLanguages(Scene* scene)
{
    struct Line
    {
        const char* language;
        const char* text;
    };
    // One phrase in every language of the text table.
    static const Line kLines[] = {
        {"中文", "数字填色游戏"},
        {"繁體", "數字填色遊戲"},
        {"English", "Colour by number"},
        {"Français", "Coloriage magique"},
        {"Deutsch", "Malen nach Zahlen"},
        {"Español", "Colorear por números"},
        {"Português", "Colorir por números"},
        {"Русский", "Раскраска по номерам"},
        {"日本語", "数字で塗り絵"},
        {"한국어", "숫자로 색칠하기"},
    };
    float y = 1160;
    for (const Line& l : kLines) {
        Label* name = Label::createWithSystemFont(l.language, "", 22);
        // Anchored at the left middle, the names all start at x = 40 and the phrases at x = 180,
        // however wide the text is.
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(Vec2(40, y));
        name->setTextColor(Color4B(150, 160, 190, 255));
        scene->addChild(name);
        Label* text = Label::createWithSystemFont(l.text, "", 30);
        text->setAnchorPoint(Vec2(0, 0.5f));
        text->setPosition(Vec2(180, y));
        text->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
        scene->addChild(text);
        y -= 42;
    }
}

void addSprites(Scene* scene)
{
    // A pixel heart that beats, drawn large with nearest filtering.
    Sprite* heart = Sprite::createWithTexture(heartTexture());
    heart->setPosition(Vec2(600, 1060));
    heart->setScale(14);
    // Ends on 14, the scale set above, so the beat repeats without a jump.
    heart->runAction(Repeat::forever(Sequence::create(
        {EaseInOut::create(ScaleTo::create(0.5f, 17), 2), EaseInOut::create(ScaleTo::create(0.5f, 14), 2)})));
    scene->addChild(heart);
    // One that travels, fades and turns.
    Sprite* walker = Sprite::createWithTexture(heartTexture());
    walker->setPosition(Vec2(570, 900));
    walker->setScale(6);
    walker->setColor(Color3B(120, 200, 255));
    // One round takes 2.8 seconds and ends as it began: the moves of +110 and -110 cancel, the
    // angle returns to 0 and the opacity to 255. MoveBy is relative, so unequal offsets would make
    // the heart drift further with each round.
    walker->runAction(Repeat::forever(Sequence::create({
        EaseOut::create(MoveBy::create(0.8f, Vec2(110, 0)), 2),
        RotateTo::create(0.3f, 180),
        EaseIn::create(MoveBy::create(0.8f, Vec2(-110, 0)), 2),
        RotateTo::create(0.3f, 0),
        FadeTo::create(0.3f, 90),
        FadeTo::create(0.3f, 255),
    })));
    scene->addChild(walker);
}

void addList(Scene* scene)
{
    ui::ScrollView* list = ui::ScrollView::create();
    list->setContentSize(Size(kListW, kListH));
    list->setPosition(Vec2(kListX, kListY));
    list->setBounceEnabled(true);
    list->setBackgroundColor(Color4B(44, 50, 70, 255));
    const int rows = 24;
    const float rowH = 56;
    // 24 rows of 56 points make 1344, well over the 380 points in view, so the list has something
    // to scroll.
    list->setInnerContainerSize(Size(kListW, rows * rowH));
    for (int i = 0; i < rows; ++i) {
        ui::Layout* row = ui::Layout::create();
        row->setContentSize(Size(kListW - 16, rowH - 8));
        // y grows upwards, so the index is turned round to put row 1 on top: i = 0 gets 23 × 56 +
        // 4 = 1292 and i = 23 gets 4.
        row->setPosition(Vec2(8, (rows - 1 - i) * rowH + 4));
        row->setBackgroundColor(i % 2 ? Color4B(64, 72, 98, 255) : Color4B(84, 94, 124, 255));
        ui::Text* t = ui::Text::create("Row " + std::to_string(i + 1), "", 24);
        t->setPosition(Vec2(70, (rowH - 8) / 2));
        row->addChild(t);
        list->addChild(row);
    }
    scene->addChild(list);
}

ui::PageView* addPager(Scene* scene)
{
    ui::PageView* pager = ui::PageView::create();
    pager->setContentSize(Size(kPagerW, kPagerH));
    pager->setPosition(Vec2(kPagerX, kPagerY));
    for (int i = 0; i < 4; ++i) {
        ui::Layout* page = ui::Layout::create();
        Color3B c = pageColor(i);
        page->setBackgroundColor(Color4B(c, 255));
        Label* n = Label::createWithSystemFont(std::to_string(i + 1), "", 120);
        n->setPosition(Vec2(kPagerW / 2, kPagerH / 2 + 40));
        page->addChild(n);
        pager->addPage(page);
    }
    pager->setIndicatorEnabled(true);
    pager->setIndicatorPosition(Vec2(kPagerW / 2, 30));
    pager->setIndicatorSelectedIndexColor(Color3B(255, 255, 255));
    pager->setIndicatorIndexNodesColor(Color3B(30, 30, 30));
    pager->setIndicatorIndexNodesScale(0.8f);
    scene->addChild(pager);
    return pager;
}

// The click handler holds the pager as a plain pointer and does not keep it alive. The pager must
// last as long as the button can be clicked; here both are children of the same scene.
void addButton(Scene* scene, ui::PageView* pager)
{
    buttonTexture(); // registers "demo:button" with the texture cache
    ui::Button* next = ui::Button::create(kButtonImage);
    next->setScale9Enabled(true);
    // Matches the image's 8-pixel rim: 32 - 2 × 8 leaves the 16 × 16 middle to stretch while the
    // corners keep their shape.
    next->setCapInsets(Rect(8, 8, 16, 16));
    next->setContentSize(Size(300, 80));
    next->setPosition(Vec2(kPagerX + kPagerW / 2, kPagerY - 70));
    next->setTitleText("Next page ›");
    next->setTitleFontSize(30);
    next->setTitleColor(Color3B(88, 42, 6));
    next->addClickEventListener([pager](Ref*) {
        int n = int(pager->getPageCount());
        // Wraps from the last page to the first: (3 + 1) % 4 is 0. The modulo needs at least one
        // page, and addPager() adds four.
        pager->scrollToPage((pager->getCurrentPageIndex() + 1) % n);
    });
    scene->addChild(next);
}

void addParticles(Scene* scene)
{
    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(200);
    sparks->setTexture(sparkTexture());
    sparks->setPosition(Vec2(360, 120));
    // With lives of at most 1.6 + 0.4 = 2 seconds, no more than about 120 sparks are alive at
    // once, below the limit of 200.
    sparks->setEmissionRate(60);
    sparks->setLife(1.6f);
    sparks->setLifeVar(0.4f);
    sparks->setAngle(90);
    sparks->setAngleVar(35);
    sparks->setSpeed(220);
    sparks->setSpeedVar(60);
    // Pulls down against the upward launch: a spark leaving straight up at 220 loses 200 each
    // second, peaks after about 1.1 seconds and then falls.
    sparks->setGravity(Vec2(0, -200));
    sparks->setPosVar(Vec2(120, 0));
    sparks->setStartSize(22);
    sparks->setStartSizeVar(8);
    sparks->setEndSize(4);
    sparks->setStartColor(Color4F(1.f, 0.85f, 0.3f, 1.f));
    sparks->setEndColor(Color4F(1.f, 0.3f, 0.2f, 0.f));
    sparks->setBlendAdditive(true);
    scene->addChild(sparks);
}

} // namespace

Scene* createDemoScene()
{
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    // The negative order keeps the backdrop under the nodes added below without one.
    scene->addChild(ColorLayer::create(Color4B(30, 34, 48, 255), kDesignWidth, kDesignHeight), -10);
    Label* title = Label::createWithSystemFont("engine demo", "", 44);
    title->setPosition(Vec2(kDesignWidth / 2, 1225));
    scene->addChild(title);
    addLanguages(scene);
    addSprites(scene);
    addList(scene);
    addButton(scene, addPager(scene));
    addParticles(scene);
    return scene;
}

} // namespace demo
