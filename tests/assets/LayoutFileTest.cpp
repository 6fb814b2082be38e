// The layout files: each parses, holds every node the game looks up by name, and
// names only pictures that the build produces.
#include "StagedContent.h"

#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <vector>

using namespace content_ui;

namespace {

using Value = rapidjson::Value;

// The child of node named name, or null.
const Value* Child(const Value& node, const std::string& name)
{
    if (!node.HasMember("children") || !node["children"].IsArray()) return nullptr;
    for (const Value& child : node["children"].GetArray()) {
        if (child.HasMember("name") && child["name"].IsString() && name == child["name"].GetString())
            return &child;
    }
    return nullptr;
}

// Follows a path of names such as "phone/mask/image" from the root.
const Value* Find(const Value& root, const std::string& path)
{
    const Value* node = &root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        node =
            Child(*node, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

void ForEachNode(const Value& node, const std::function<void(const Value&)>& visit)
{
    visit(node);
    if (node.HasMember("children") && node["children"].IsArray()) {
        for (const Value& child : node["children"].GetArray()) ForEachNode(child, visit);
    }
}

bool IsPicture(const std::string& s)
{
    return s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0;
}

struct LayoutCase
{
    const char* file;
    std::vector<const char*> names;
    bool animated;
};

const LayoutCase kLayouts[] = {
    {"res/draw_tool.csb",
     {"bg", "paint", "tip", "zoom", "delete", "delete/onSelect", "clear", "brush"},
     false},
    {"res/draw_confirm.csb",
     {"bg", "text_continue", "attach", "btn_close", "btn_share", "btn_reset", "btn_delete", "btn_draw"},
     false},
    {"res/dialog1.csb", {"btn_yes", "btn_no", "title", "yes", "no"}, false},
    {"res/tip_text.csb", {"tip_text", "btn_close"}, false},
    {"res/guide1.csb", {"phone/mask/image", "title", "desc"}, true},
    {"res/guide2.csb", {"phone/mask/image", "title", "desc"}, true},
    {"res/guide3.csb", {"phone/mask/image", "title", "desc"}, true},
    {"res/guide4.csb", {"phone/mask/image", "title", "desc", "btn_ok"}, true},
    {"res/praise_ui.csb", {"bg", "stars", "text", "btn_close"}, false},
    {"res/setting_ui_china.csb",
     {"switch1/btn",  "switch1/text", "switch1/tag",  "switch2/btn",  "switch2/text", "switch2/tag",
      "guide/btn",    "guide/text",   "facebook/btn", "praise/btn",   "praise/text",  "switch3/btn",
      "switch3/text", "switch3/tag",  "switch4/btn",  "switch4/text", "switch4/tag",  "backup/btn",
      "backup/text",  "restore/btn",  "restore/text"},
     false},
    {"res/take_photo_ui.csb",
     {"btn_close", "btn_shutter", "btn_album", "btn_switch", "simple", "difficulty", "slider"},
     false},
    {"res/confirm_photo_ui.csb", {"btn_close", "btn_ok", "simple", "difficulty", "slider"}, false},
};

} // namespace

TEST(LayoutFiles, ParseAndHoldTheNamedNodes)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.file);
        const std::string text = ReadFile(StagedPath(c.file));
        ASSERT_FALSE(text.empty());
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("root") && doc["root"].IsObject());
        const Value& root = doc["root"];
        for (const char* name : c.names) EXPECT_NE(Find(root, name), nullptr) << name;

        // Every picture a node or a timeline key names is one the build makes.
        ForEachNode(root, [&](const Value& node) {
            for (auto it = node.MemberBegin(); it != node.MemberEnd(); ++it) {
                if (it->value.IsString() && IsPicture(it->value.GetString())) {
                    EXPECT_FALSE(ReadFile(StagedPath(it->value.GetString())).empty())
                        << it->value.GetString();
                }
            }
        });

        const bool hasTimeline =
            doc.HasMember("timelines") && doc["timelines"].IsArray() && !doc["timelines"].GetArray().Empty();
        EXPECT_EQ(hasTimeline, c.animated);
        if (!hasTimeline) continue;
        for (const Value& timeline : doc["timelines"].GetArray()) {
            ASSERT_TRUE(timeline.HasMember("duration") && timeline["duration"].IsInt());
            const int timelineFrames = timeline["duration"].GetInt();
            EXPECT_GT(timelineFrames, 0);
            ASSERT_TRUE(timeline.HasMember("tracks") && timeline["tracks"].IsArray());
            for (const Value& track : timeline["tracks"].GetArray()) {
                const std::string path = track["node"].GetString();
                EXPECT_NE(Find(root, path), nullptr) << "track for " << path;
                int last = -1;
                for (const Value& key : track["keys"].GetArray()) {
                    const int frame = key["frame"].GetInt();
                    EXPECT_GT(frame, last) << path << ": keys must run forward";
                    EXPECT_LE(frame, timelineFrames) << path << ": a key past the end of its timeline";
                    last = frame;
                    if (key["value"].IsString() && IsPicture(key["value"].GetString())) {
                        EXPECT_FALSE(ReadFile(StagedPath(key["value"].GetString())).empty())
                            << key["value"].GetString();
                    }
                }
            }
        }
    }
}

TEST(LayoutFiles, TheEngineLoadsEachAndFindsItsNames)
{
    te::FileUtils::instance().addSearchPath(StagedPath(""), true);
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.file);
        te::ui::LayoutDocument doc;
        std::string error;
        ASSERT_TRUE(te::ui::parseLayout(ReadFile(StagedPath(c.file)), doc, error)) << error;
        ASSERT_TRUE(doc.root);
        for (const char* name : c.names) EXPECT_NE(te::ui::findNode(doc.root.get(), name), nullptr) << name;
        EXPECT_EQ(!doc.timelines.empty(), c.animated);
        for (const auto& timeline : doc.timelines) EXPECT_GT(timeline->getDuration(), 0);
    }
    te::ui::LayoutDocument confirm;
    std::string error;
    ASSERT_TRUE(te::ui::parseLayout(ReadFile(StagedPath("res/draw_confirm.csb")), confirm, error)) << error;
    te::Node* draw = te::ui::findNode(confirm.root.get(), "btn_draw");
    ASSERT_NE(draw, nullptr);
    EXPECT_NE(draw->getChildByTag(110), nullptr);
    // The loader autoreleases what it makes, and no frame runs here to drain
    // the pool; without this the leak checker sees every node of every layout.
    confirm = {};
    te::AutoreleasePool::instance().drain();
}

TEST(LayoutFiles, RatingStarsAreFiveSpritesInOrder)
{
    const std::string text = ReadFile(StagedPath("res/praise_ui.csb"));
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    ASSERT_FALSE(doc.HasParseError());
    const Value* stars = Find(doc["root"], "stars");
    ASSERT_NE(stars, nullptr);
    const auto& children = (*stars)["children"].GetArray();
    ASSERT_EQ(children.Size(), 5u);
    // The dialog picks the first star under the finger and fills stars 0 … i:
    // they must run left to right.
    for (rapidjson::SizeType i = 1; i < children.Size(); ++i) {
        EXPECT_LT(children[i - 1]["position"][0].GetDouble(), children[i]["position"][0].GetDouble());
    }
}
