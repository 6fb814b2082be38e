#include "engine/ui/LayoutLoader.h"
#include "UiStage.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace te;
using namespace te::ui;

// A dialog in the shape the game's layouts take: a background, buttons, texts,
// a nested phone with a finger that a looping timeline moves.
const char* kDialog = R"({
  "size": [720, 1280],
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Layout", "name": "bg", "size": [600, 400], "backgroundColor": [255, 255, 255, 200]},
    {"type": "Button", "name": "btn_ok", "position": [300, 60], "size": [200, 80], "title": "OK",
     "titleColor": [88, 42, 6], "fontSize": 30, "capInsets": [10, 10, 4, 4]},
    {"type": "Text", "name": "title", "text": "Hello", "fontSize": 36, "color": [46, 52, 104],
     "align": "center", "dimensions": [300, 0], "position": [300, 300]},
    {"type": "Node", "name": "phone", "position": [100, 100], "children": [
      {"type": "Node", "name": "mask", "children": [
        {"type": "ImageView", "name": "image", "tag": 7, "anchor": [0, 1], "rotation": 15, "opacity": 128}]},
      {"type": "Sprite", "name": "finger", "position": [100, 200], "visible": true}]},
    {"type": "ScrollView", "name": "list", "size": [200, 100], "innerSize": [200, 500], "direction": "vertical",
     "children": [{"type": "Text", "name": "row", "text": "row"}]},
    {"type": "PageView", "name": "pages", "size": [100, 50], "indicator": true,
     "children": [{"type": "Layout", "name": "p0"}, {"type": "Layout", "name": "p1"}]}]},
  "timelines": [{"name": "loop", "fps": 60, "duration": 120, "tracks": [
    {"node": "phone/finger", "property": "position",
     "keys": [{"frame": 0, "value": [100, 200], "ease": "linear"}, {"frame": 60, "value": [300, 200]}]},
    {"node": "phone/finger", "property": "scale",
     "keys": [{"frame": 0, "value": 1, "ease": "easeIn"}, {"frame": 100, "value": [3, 5]}]},
    {"node": "phone/finger", "property": "visible",
     "keys": [{"frame": 0, "value": true}, {"frame": 90, "value": false}]},
    {"node": "phone/mask/image", "property": "opacity",
     "keys": [{"frame": 0, "value": 0}, {"frame": 120, "value": 240}]}]}]
})";

TEST(LayoutLoader, BuildsNamedTreeWithFieldsAndPaths)
{
    LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(parseLayout(kDialog, doc, error)) << error;
    Node* root = doc.root.get();
    EXPECT_EQ(doc.designSize, Size(720, 1280));
    EXPECT_EQ(root->getName(), "root");

    Node* image = findNode(root, "phone/mask/image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(findNode(root, "image"), image) << "a plain name is found at any depth";
    EXPECT_NE(dynamic_cast<ui::ImageView*>(image), nullptr);
    EXPECT_EQ(image->getTag(), 7);
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(image->getRotation(), 15);
    EXPECT_EQ(image->getOpacity(), 128);
    EXPECT_EQ(findNode(root, "phone/nothing/image"), nullptr);
    EXPECT_EQ(findNode(root, "missing"), nullptr);

    ui::Button* ok = findButton(root, "btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleColor(), Color3B(88, 42, 6));
    EXPECT_EQ(ok->getContentSize(), Size(200, 80));
    EXPECT_TRUE(ok->isScale9Enabled());
    EXPECT_EQ(ok->getPosition(), Vec2(300, 60));

    ui::Text* title = findText(root, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getTextColor(), Color4B(46, 52, 104, 255));
    EXPECT_EQ(title->getContentSize().width, 300);
    EXPECT_TRUE(setNodeText(root, "title", "Bonjour"));
    EXPECT_EQ(title->getString(), "Bonjour");
    EXPECT_TRUE(setNodeText(root, "btn_ok", "Oui"));
    EXPECT_EQ(ok->getTitleText(), "Oui");
    EXPECT_FALSE(setNodeText(root, "nope", "x"));

    int clicks = 0;
    EXPECT_TRUE(bindClick(root, "btn_ok", [&](Ref*) { ++clicks; }));
    EXPECT_FALSE(bindClick(root, "phone", [&](Ref*) { ++clicks; })) << "a plain node is no widget";

    auto* list = dynamic_cast<ui::ScrollView*>(findNode(root, "list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 500));
    EXPECT_NE(findNode(root, "list/row"), nullptr) << "scroll view children live in the container";
    EXPECT_EQ(findNode(root, "list/row"), list->getContainerChildByName("row"));
    EXPECT_EQ(findNode(root, "row"), list->getContainerChildByName("row")) << "a plain name searches into it";
    auto* pages = dynamic_cast<ui::PageView*>(findNode(root, "pages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST(LayoutLoader, TimelineShowsChosenFrames)
{
    LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(parseLayout(kDialog, doc, error)) << error;
    ASSERT_EQ(doc.timelines.size(), 1u);
    ui::Timeline* tl = doc.timelines[0].get();
    EXPECT_EQ(tl->getName(), "loop");
    EXPECT_EQ(tl->getDuration(), 120);
    Node* finger = findNode(doc.root.get(), "phone/finger");
    Node* image = findNode(doc.root.get(), "phone/mask/image");

    struct Case
    {
        int frame;
        Vec2 position;
        float scaleX, scaleY;
        bool visible;
        int opacity;
    };
    const Case cases[] = {
        {0, {100, 200}, 1, 1, true, 0},
        {30, {200, 200}, 1 + 2 * 0.09f, 1 + 4 * 0.09f, true, 60}, // easeIn: (30/100)^2
        {60, {300, 200}, 1 + 2 * 0.36f, 1 + 4 * 0.36f, true, 120},
        {90, {300, 200}, 1 + 2 * 0.81f, 1 + 4 * 0.81f, false, 180}, // the last key holds
        {120, {300, 200}, 3, 5, false, 240},
        {500, {300, 200}, 3, 5, false, 240}, // past the end: the last frame
    };
    for (const Case& c : cases) {
        tl->gotoFrameAndPause(c.frame);
        EXPECT_FALSE(tl->isPlaying());
        EXPECT_NEAR(finger->getPositionX(), c.position.x, 0.01) << c.frame;
        EXPECT_NEAR(finger->getPositionY(), c.position.y, 0.01) << c.frame;
        EXPECT_NEAR(finger->getScaleX(), c.scaleX, 0.01) << c.frame;
        EXPECT_NEAR(finger->getScaleY(), c.scaleY, 0.01) << c.frame;
        EXPECT_EQ(finger->isVisible(), c.visible) << c.frame;
        EXPECT_EQ(image->getOpacity(), c.opacity) << c.frame;
    }

    // Playing in a loop wraps from the end back to the start frame.
    tl->gotoFrameAndPlay(0, true);
    for (int i = 0; i < 150; ++i) tl->step(1.f / 60);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_EQ(tl->getCurrentFrame(), 30);
    EXPECT_NEAR(finger->getPositionX(), 200, 0.5);
    // Played once, it stops on its last frame.
    tl->gotoFrameAndPlay(100, false);
    for (int i = 0; i < 40; ++i) tl->step(1.f / 60);
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_EQ(tl->getCurrentFrame(), 120);
}

TEST(LayoutLoader, TimelineRunsAsAnActionOnTheDirectorsClock)
{
    uitest::UiStage stage;
    LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(parseLayout(kDialog, doc, error)) << error;
    Node* root = doc.root.get();
    stage.scene->addChild(root);
    Node* finger = findNode(root, "phone/finger");
    RefPtr<Timeline> tl(static_cast<Timeline*>(doc.timelines[0]->clone()));
    tl->gotoFrameAndPause(0);
    root->runAction(tl.get());
    tl->gotoFrameAndPlay(0, true);
    stage.session.step(30);
    EXPECT_EQ(tl->getCurrentFrame(), 30);
    EXPECT_NEAR(finger->getPositionX(), 200, 0.5);
    stage.session.step(120); // around the loop once more
    EXPECT_EQ(tl->getCurrentFrame(), 30);
    root->stopAction(tl.get());
    stage.session.step(10);
    EXPECT_EQ(tl->getCurrentFrame(), 30) << "a stopped timeline stays where it was";
}

TEST(LayoutLoader, RejectsDamagedFilesWithAReason)
{
    std::string deep = "{\"root\":";
    for (int i = 0; i < 100; ++i) deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 100; ++i) deep += "]}";
    deep += "}";
    std::string bomb(200000, '[');

    struct Case
    {
        std::string json;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"root\": ", "not JSON"},
        {bomb, "not JSON"},
        {"[]", "object"},
        {"{}", "no \"root\""},
        {R"({"root": {"type": "Widgetty"}})", "unknown node type"},
        {R"({"root": {"position": [1]}})", "2 numbers"},
        {R"({"root": {"position": "here"}})", "array of numbers"},
        {R"({"root": {"opacity": 300}})", "0-255"},
        {R"({"root": {"size": [-1, 5]}})", "negative"},
        {R"({"root": {"scale": 1e30}})", "out of range"},
        {R"({"root": {"children": {}}})", "expected an array"},
        {R"({"root": {"type": "Text", "align": "middle"}})", "align"},
        {R"({"root": {"type": "Text", "fontSize": 100000}})", "font size"},
        {deep, "nested deeper"},
        {R"({"root": {}, "timelines": [{"tracks": [{"property": "wobble", "keys": []}]}]})",
         "unknown property"},
        {R"({"root": {}, "timelines": [{"tracks": [{"property": "position", "keys": [{"frame": -1, "value": [0, 0]}]}]}]})",
         "frame"},
        {R"({"root": {}, "timelines": [{"tracks": [{"property": "visible", "keys": [{"frame": 1, "value": 3}]}]}]})",
         "true or false"},
        {R"({"root": {}, "timelines": [{"fps": 0}]})", "fps"},
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        std::string error;
        EXPECT_FALSE(parseLayout(c.json, doc, error)) << c.json.substr(0, 80);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json.substr(0, 80) << " → " << error;
        EXPECT_FALSE(doc.root) << "nothing half-built is handed out";
    }
}

class MapSource : public FileSource
{
public:
    std::map<std::string, std::string> files;
    bool contains(const std::string& n) const override { return files.count(n) != 0; }
    std::vector<uint8_t> read(const std::string& n) const override
    {
        auto it = files.find(n);
        if (it == files.end()) return {};
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    }
};

TEST(LayoutLoader, LoadsCsbNamesThroughFileUtils)
{
    MapSource pack;
    pack.files["res/dialog1.csb"] = kDialog;
    pack.files["res/plain.csb"] =
        R"({"root": {"name": "only", "children": [{"type": "Sprite", "image": "res/none.png"}]}})";
    FileUtils::instance().setFileSource(&pack);

    Node* root = loadLayout("res/dialog1.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(findButton(root, "btn_ok"), nullptr);
    // A missing image leaves its sprite empty; the layout still loads.
    Node* plain = loadLayout("res/plain.csb");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_EQ(loadLayout("res/absent.csb"), nullptr);

    // A timeline comes unbound and applies to the root it runs on.
    ui::Timeline* tl = loadLayoutTimeline("res/dialog1.csb");
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->getRoot(), nullptr);
    EXPECT_EQ(tl->getName(), "loop");
    tl->startWithTarget(root);
    tl->gotoFrameAndPause(60);
    EXPECT_EQ(findNode(root, "phone/finger")->getPosition(), Vec2(300, 200));
    tl->stop();
    // Missing files or names give a timeline that does nothing.
    for (auto [file, name] : {std::pair{"res/absent.csb", ""}, std::pair{"res/dialog1.csb", "nope"},
                              std::pair{"res/plain.csb", ""}}) {
        ui::Timeline* empty = loadLayoutTimeline(file, name);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getDuration(), 0);
        empty->gotoFrameAndPlay(0, true);
        empty->step(0.5f);
    }
    FileUtils::instance().setFileSource(nullptr);
    AutoreleasePool::instance().drain();
}

} // namespace
