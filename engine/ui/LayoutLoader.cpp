// Sections: JSON helpers · node fields · node types · timelines · document ·
// lookups.
#include "engine/ui/LayoutLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>

namespace te::ui {

namespace {

using Json = rapidjson::Value;

// Every fault in a file ends the load with one reason.
struct Fault
{
    std::string message;
};

// ---- JSON helpers

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw Fault{where + ": " + what};
}

const Json* member(const Json& obj, const char* name)
{
    auto it = obj.FindMember(name);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

float number(const Json& v, const std::string& where)
{
    if (!v.IsNumber()) fail(where, "expected a number");
    double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) fail(where, "number out of range");
    return float(d);
}

std::vector<float> numbers(const Json& v, const std::string& where, size_t minCount, size_t maxCount)
{
    if (!v.IsArray()) fail(where, "expected an array of numbers");
    if (v.Size() < minCount || v.Size() > maxCount)
        fail(where, "expected " + std::to_string(minCount) +
                        (minCount == maxCount ? "" : "-" + std::to_string(maxCount)) + " numbers");
    std::vector<float> out;
    for (const Json& e : v.GetArray()) out.push_back(number(e, where));
    return out;
}

bool optNumber(const Json& obj, const char* name, const std::string& where, float& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    out = number(*v, where + "." + name);
    return true;
}

bool optBool(const Json& obj, const char* name, const std::string& where, bool& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    if (!v->IsBool()) fail(where + "." + name, "expected true or false");
    out = v->GetBool();
    return true;
}

bool optString(const Json& obj, const char* name, const std::string& where, std::string& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    if (!v->IsString()) fail(where + "." + name, "expected a string");
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool optVec2(const Json& obj, const char* name, const std::string& where, Vec2& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 2, 2);
    out = Vec2(n[0], n[1]);
    return true;
}

bool optSize(const Json& obj, const char* name, const std::string& where, Size& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 2, 2);
    if (n[0] < 0 || n[1] < 0) fail(where + "." + name, "sizes cannot be negative");
    out = Size(n[0], n[1]);
    return true;
}

uint8_t channel(float v, const std::string& where)
{
    if (v < 0 || v > 255) fail(where, "colour channels are 0-255");
    return uint8_t(std::lround(v));
}

// [r, g, b] or [r, g, b, a].
bool optColor(const Json& obj, const char* name, const std::string& where, Color4B& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    std::string w = where + "." + name;
    auto n = numbers(*v, w, 3, 4);
    out =
        Color4B(channel(n[0], w), channel(n[1], w), channel(n[2], w), n.size() == 4 ? channel(n[3], w) : 255);
    return true;
}

bool optRect(const Json& obj, const char* name, const std::string& where, Rect& out)
{
    const Json* v = member(obj, name);
    if (!v) return false;
    auto n = numbers(*v, where + "." + name, 4, 4);
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

TextHAlignment hAlign(const std::string& s, const std::string& where)
{
    if (s == "left") return TextHAlignment::Left;
    if (s == "center" || s == "centre") return TextHAlignment::Center;
    if (s == "right") return TextHAlignment::Right;
    fail(where, "align is left, center or right");
}

TextVAlignment vAlign(const std::string& s, const std::string& where)
{
    if (s == "top") return TextVAlignment::Top;
    if (s == "center" || s == "centre") return TextVAlignment::Center;
    if (s == "bottom") return TextVAlignment::Bottom;
    fail(where, "vAlign is top, center or bottom");
}

void loadImageOrLog(const std::string& image, const std::function<bool()>& load, const std::string& where)
{
    // Missing art leaves the node empty; the rest of the layout still works.
    if (!image.empty() && !load())
        logLine("layout: %s: image \"%s\" not found", where.c_str(), image.c_str());
}

struct Builder
{
    int nodes = 0;

    // ---- node types
    Node* make(const std::string& type, const Json& j, const std::string& where)
    {
        if (type == "Node") return Node::create();
        if (type == "Sprite") {
            Scale9Sprite* s = Scale9Sprite::create();
            std::string image;
            optString(j, "image", where, image);
            loadImageOrLog(
                image, [&] { return s->setImage(image); }, where);
            applyScale9(j, where, [&](const Rect& r) {
                s->setScale9Enabled(true);
                s->setCapInsets(r);
            });
            Size size;
            if (optSize(j, "size", where, size) && s->isScale9Enabled()) s->setPreferredSize(size);
            return s;
        }
        if (type == "ImageView") {
            ImageView* v = ImageView::create();
            std::string image;
            optString(j, "image", where, image);
            loadImageOrLog(
                image, [&] { return v->loadTexture(image); }, where);
            applyScale9(j, where, [&](const Rect& r) {
                v->setScale9Enabled(true);
                v->setCapInsets(r);
            });
            return v;
        }
        if (type == "Button") {
            Button* b = Button::create();
            std::string normal, pressed, disabled;
            optString(j, "normal", where, normal);
            optString(j, "pressed", where, pressed);
            optString(j, "disabled", where, disabled);
            loadImageOrLog(
                normal, [&] { return b->loadTextureNormal(normal); }, where);
            loadImageOrLog(
                pressed, [&] { return b->loadTexturePressed(pressed); }, where);
            loadImageOrLog(
                disabled, [&] { return b->loadTextureDisabled(disabled); }, where);
            Rect insets;
            if (optRect(j, "capInsets", where, insets)) {
                b->setScale9Enabled(true);
                b->setCapInsets(insets);
            }
            applyScale9(j, where, [&](const Rect& r) {
                b->setScale9Enabled(true);
                b->setCapInsets(r);
            });
            float fontSize;
            if (optNumber(j, "fontSize", where, fontSize)) b->setTitleFontSize(fontSize);
            std::string title;
            if (optString(j, "title", where, title)) b->setTitleText(title);
            Color4B tc;
            if (optColor(j, "titleColor", where, tc)) b->setTitleColor(Color3B(tc.r, tc.g, tc.b));
            return b;
        }
        if (type == "Text") {
            std::string text, font;
            float fontSize = 20;
            optString(j, "text", where, text);
            optString(j, "fontName", where, font);
            optNumber(j, "fontSize", where, fontSize);
            if (fontSize <= 0 || fontSize > 512) fail(where + ".fontSize", "font size is 1-512");
            Text* t = Text::create(text, font, fontSize);
            Color4B c;
            if (optColor(j, "color", where, c)) t->setTextColor(c);
            std::string align;
            if (optString(j, "align", where, align))
                t->setTextHorizontalAlignment(hAlign(align, where + ".align"));
            if (optString(j, "vAlign", where, align))
                t->setTextVerticalAlignment(vAlign(align, where + ".vAlign"));
            Size dims;
            if (optSize(j, "dimensions", where, dims)) t->setTextAreaSize(dims);
            if (const Json* sh = member(j, "shadow")) {
                if (!sh->IsObject()) fail(where + ".shadow", "expected an object");
                Color4B sc(0, 0, 0, 128);
                Vec2 off(2, -2);
                float blur = 0;
                optColor(*sh, "color", where + ".shadow", sc);
                optVec2(*sh, "offset", where + ".shadow", off);
                optNumber(*sh, "blur", where + ".shadow", blur);
                t->enableShadow(sc, Size(off.x, off.y), int(blur));
            }
            return t;
        }
        if (type == "Layout") return layoutFields(Layout::create(), j, where);
        if (type == "ScrollView") return scrollFields(ScrollView::create(), j, where);
        if (type == "PageView") {
            PageView* p = PageView::create();
            layoutFields(p, j, where);
            bool indicator = false;
            if (optBool(j, "indicator", where, indicator)) p->setIndicatorEnabled(indicator);
            return p;
        }
        if (type == "Slider") {
            Slider* s = Slider::create();
            std::string bar, progress, ball;
            optString(j, "bar", where, bar);
            optString(j, "progressBar", where, progress);
            optString(j, "ball", where, ball);
            loadImageOrLog(
                bar, [&] { return s->loadBarTexture(bar); }, where);
            loadImageOrLog(
                progress, [&] { return s->loadProgressBarTexture(progress); }, where);
            if (!ball.empty()) s->loadSlidBallTextures(ball);
            float percent;
            if (optNumber(j, "percent", where, percent)) s->setPercent(int(percent));
            return s;
        }
        if (type == "ColorLayer") {
            Color4B c(255, 255, 255, 255);
            optColor(j, "color", where, c);
            Size size;
            optSize(j, "size", where, size);
            return ColorLayer::create(c, size.width, size.height);
        }
        fail(where + ".type", "unknown node type \"" + type + "\"");
    }

    template <class F> void applyScale9(const Json& j, const std::string& where, F enable)
    {
        const Json* s9 = member(j, "scale9");
        if (!s9) return;
        if (!s9->IsObject()) fail(where + ".scale9", "expected an object");
        Rect r;
        optRect(*s9, "capInsets", where + ".scale9", r);
        enable(r);
    }

    Layout* layoutFields(Layout* l, const Json& j, const std::string& where)
    {
        Color4B bg;
        if (optColor(j, "backgroundColor", where, bg)) l->setBackgroundColor(bg);
        bool clip;
        if (optBool(j, "clip", where, clip)) l->setClippingEnabled(clip);
        return l;
    }

    ScrollView* scrollFields(ScrollView* s, const Json& j, const std::string& where)
    {
        layoutFields(s, j, where);
        std::string dir;
        if (optString(j, "direction", where, dir)) {
            if (dir == "vertical")
                s->setDirection(ScrollView::Direction::VERTICAL);
            else if (dir == "horizontal")
                s->setDirection(ScrollView::Direction::HORIZONTAL);
            else if (dir == "both")
                s->setDirection(ScrollView::Direction::BOTH);
            else
                fail(where + ".direction", "direction is vertical, horizontal or both");
        }
        bool b;
        if (optBool(j, "bounce", where, b)) s->setBounceEnabled(b);
        if (optBool(j, "scrollBar", where, b)) s->setScrollBarEnabled(b);
        return s;
    }

    // ---- node fields
    Node* build(const Json& j, const std::string& where, int depth)
    {
        if (depth > kMaxLayoutDepth)
            fail(where, "nodes nested deeper than " + std::to_string(kMaxLayoutDepth));
        if (++nodes > kMaxLayoutNodes) fail(where, "more than " + std::to_string(kMaxLayoutNodes) + " nodes");
        if (!j.IsObject()) fail(where, "a node is an object");
        std::string type = "Node";
        optString(j, "type", where, type);
        std::string name;
        optString(j, "name", where, name);
        std::string here = where + (name.empty() ? "" : "(" + name + ")");
        Node* node = make(type, j, here);
        if (!node) fail(here, "could not be created");
        node->setName(name);
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);

        float f;
        if (optNumber(j, "tag", here, f)) node->setTag(int(f));
        Size size;
        bool hasSize = optSize(j, "size", here, size);
        if (hasSize && type != "Sprite" && type != "ColorLayer") node->setContentSize(size);
        if (hasSize && type == "ColorLayer") node->setContentSize(size);
        Vec2 v;
        if (optVec2(j, "anchor", here, v)) node->setAnchorPoint(v);
        if (optVec2(j, "position", here, v)) node->setPosition(v);
        if (const Json* s = member(j, "scale")) {
            if (s->IsNumber()) {
                node->setScale(number(*s, here + ".scale"));
            } else {
                auto n = numbers(*s, here + ".scale", 2, 2);
                node->setScaleX(n[0]);
                node->setScaleY(n[1]);
            }
        }
        if (optNumber(j, "rotation", here, f)) node->setRotation(f);
        if (optNumber(j, "opacity", here, f)) node->setOpacity(channel(f, here + ".opacity"));
        Color4B c;
        // A text's "color" is its text colour (set above); a colour layer's is its fill.
        if (type != "Text" && type != "ColorLayer" && optColor(j, "color", here, c))
            node->setColor(Color3B(c.r, c.g, c.b));
        bool b;
        if (optBool(j, "visible", here, b)) node->setVisible(b);
        if (optNumber(j, "z", here, f)) node->setLocalZOrder(int(f));
        if (auto* w = dynamic_cast<Widget*>(node)) {
            if (optBool(j, "touchEnabled", here, b)) w->setTouchEnabled(b);
            if (optBool(j, "swallow", here, b)) w->setSwallowTouches(b);
            if (optBool(j, "enabled", here, b)) w->setEnabled(b);
        }
        if (auto* sprite = dynamic_cast<Sprite*>(node))
            if (optBool(j, "flipX", here, b)) sprite->setFlippedX(b);

        if (const Json* kids = member(j, "children")) {
            if (!kids->IsArray()) fail(here + ".children", "expected an array");
            int i = 0;
            for (const Json& k : kids->GetArray()) {
                Node* child = build(k, here + "/" + std::to_string(i++), depth + 1);
                if (auto* page = dynamic_cast<Widget*>(child); page && dynamic_cast<PageView*>(node))
                    static_cast<PageView*>(node)->addPage(page);
                else
                    node->addChild(child, child->getLocalZOrder());
            }
        }
        if (auto* sv = dynamic_cast<ScrollView*>(node); sv && !dynamic_cast<PageView*>(node)) {
            Size inner;
            if (optSize(j, "innerSize", here, inner)) sv->setInnerContainerSize(inner);
        }
        return node;
    }

    // ---- timelines
    RefPtr<Timeline> timeline(const Json& j, const std::string& where, int& keyBudget)
    {
        if (!j.IsObject()) fail(where, "a timeline is an object");
        std::string name;
        optString(j, "name", where, name);
        float fps = 60, duration = 0;
        optNumber(j, "fps", where, fps);
        if (fps <= 0 || fps > 1000) fail(where + ".fps", "fps is above 0 and at most 1000");
        optNumber(j, "duration", where, duration);
        if (duration < 0 || duration > 1e6) fail(where + ".duration", "duration is 0 to 1000000 frames");
        std::vector<Timeline::Track> tracks;
        if (const Json* ts = member(j, "tracks")) {
            if (!ts->IsArray()) fail(where + ".tracks", "expected an array");
            int ti = 0;
            for (const Json& t : ts->GetArray())
                tracks.push_back(track(t, where + ".tracks[" + std::to_string(ti++) + "]", keyBudget));
        }
        Timeline* tl = Timeline::create(name, fps, int(duration), std::move(tracks));
        return RefPtr<Timeline>(tl);
    }

    Timeline::Track track(const Json& t, const std::string& where, int& keyBudget)
    {
        if (!t.IsObject()) fail(where, "a track is an object");
        Timeline::Track out;
        optString(t, "node", where, out.node);
        std::string prop;
        if (!optString(t, "property", where, prop)) fail(where, "a track names its property");
        static const std::pair<const char*, Timeline::Property> kProps[] = {
            {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
            {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
            {"visible", Timeline::Property::Visible},   {"image", Timeline::Property::Image}};
        bool known = false;
        for (auto& [n, p] : kProps)
            if (prop == n) {
                out.property = p;
                known = true;
            }
        if (!known) fail(where + ".property", "unknown property \"" + prop + "\"");
        const Json* keys = member(t, "keys");
        if (!keys || !keys->IsArray()) fail(where + ".keys", "expected an array of keys");
        int ki = 0;
        for (const Json& k : keys->GetArray()) {
            std::string kw = where + ".keys[" + std::to_string(ki++) + "]";
            if (--keyBudget < 0) fail(kw, "too many keys");
            if (!k.IsObject()) fail(kw, "a key is an object");
            Timeline::Key key;
            float frame = 0;
            if (!optNumber(k, "frame", kw, frame) || frame < 0 || frame > 1e6)
                fail(kw + ".frame", "frame is 0 to 1000000");
            key.frame = int(frame);
            const Json* v = member(k, "value");
            if (!v) fail(kw + ".value", "a key has a value");
            switch (out.property) {
            case Timeline::Property::Position: {
                auto n = numbers(*v, kw + ".value", 2, 2);
                key.value[0] = n[0];
                key.value[1] = n[1];
                break;
            }
            case Timeline::Property::Scale:
                if (v->IsNumber()) {
                    key.value[0] = key.value[1] = number(*v, kw + ".value");
                } else {
                    auto n = numbers(*v, kw + ".value", 2, 2);
                    key.value[0] = n[0];
                    key.value[1] = n[1];
                }
                break;
            case Timeline::Property::Rotation:
                key.value[0] = number(*v, kw + ".value");
                break;
            case Timeline::Property::Opacity:
                key.value[0] = channel(number(*v, kw + ".value"), kw + ".value");
                break;
            case Timeline::Property::Visible:
                if (!v->IsBool()) fail(kw + ".value", "expected true or false");
                key.value[0] = v->GetBool() ? 1.f : 0.f;
                break;
            case Timeline::Property::Image:
                if (!v->IsString()) fail(kw + ".value", "expected an image name");
                key.image.assign(v->GetString(), v->GetStringLength());
                break;
            }
            std::string ease = "linear";
            optString(k, "ease", kw, ease);
            if (ease == "linear")
                key.ease = Timeline::Ease::Linear;
            else if (ease == "constant" || ease == "step")
                key.ease = Timeline::Ease::Constant;
            else if (ease == "easeIn")
                key.ease = Timeline::Ease::EaseIn;
            else if (ease == "easeOut")
                key.ease = Timeline::Ease::EaseOut;
            else if (ease == "easeInOut")
                key.ease = Timeline::Ease::EaseInOut;
            else
                fail(kw + ".ease", "unknown ease \"" + ease + "\"");
            out.keys.push_back(std::move(key));
        }
        return out;
    }
};

Node* depthFirst(Node* node, const std::string& name)
{
    const std::vector<Node*>* kids = &node->Node::getChildren();
    if (auto* sv = dynamic_cast<ScrollView*>(node)) kids = &sv->getChildren();
    for (Node* c : *kids)
        if (c->getName() == name) return c;
    for (Node* c : *kids)
        if (Node* found = depthFirst(c, name)) return found;
    return nullptr;
}

} // namespace

// ---- document

bool parseLayout(const std::string& json, LayoutDocument& out, std::string& error)
{
    out = LayoutDocument{};
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot overflow the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    try {
        if (!doc.IsObject()) fail("file", "the file is a JSON object");
        Builder b;
        Size design;
        optSize(doc, "size", "file", design);
        const Json* root = member(doc, "root");
        if (!root) fail("file", "no \"root\" node");
        RefPtr<Node> node(b.build(*root, "root", 0));
        std::vector<RefPtr<Timeline>> timelines;
        if (const Json* tls = member(doc, "timelines")) {
            if (!tls->IsArray()) fail("timelines", "expected an array");
            int budget = kMaxTimelineKeys, i = 0;
            for (const Json& t : tls->GetArray()) {
                RefPtr<Timeline> tl = b.timeline(t, "timelines[" + std::to_string(i++) + "]", budget);
                tl->setRoot(node.get());
                timelines.push_back(tl);
            }
        }
        out.designSize = design;
        out.root = node;
        out.timelines = std::move(timelines);
        return true;
    } catch (const Fault& f) {
        // Faults stay inside the loader; callers only ever see false and a reason.
        error = f.message;
        return false;
    }
}

bool loadLayoutDocument(const std::string& file, LayoutDocument& out)
{
    std::string text = FileUtils::instance().getStringFromFile(file);
    if (text.empty()) {
        logLine("layout: \"%s\" not loaded: the file is missing or empty", file.c_str());
        return false;
    }
    std::string error;
    if (!parseLayout(text, out, error)) {
        logLine("layout: \"%s\" not loaded: %s", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

Node* loadLayout(const std::string& file)
{
    LayoutDocument doc;
    if (!loadLayoutDocument(file, doc)) return nullptr;
    Node* root = doc.root.get();
    // Hand the caller a node that lives until the pool drains, as create() does.
    root->retain();
    root->autorelease();
    return root;
}

Timeline* loadLayoutTimeline(const std::string& file, const std::string& name)
{
    LayoutDocument doc;
    Timeline* found = nullptr;
    if (loadLayoutDocument(file, doc)) {
        for (auto& t : doc.timelines)
            if (name.empty() || t->getName() == name) {
                found = t.get();
                break;
            }
        if (!found) logLine("layout: \"%s\" has no timeline \"%s\"", file.c_str(), name.c_str());
    }
    Timeline* out = found ? static_cast<Timeline*>(found->clone()) : Timeline::create(name, 60, 0, {});
    // Not bound to the loaded root: the caller runs it on the root it holds.
    out->setRoot(nullptr);
    return out;
}

// ---- lookups

Node* findNode(Node* root, const std::string& nameOrPath)
{
    if (!root || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) return findNodeByPath(root, nameOrPath);
    return depthFirst(root, nameOrPath);
}

Button* findButton(Node* root, const std::string& nameOrPath)
{
    return dynamic_cast<Button*>(findNode(root, nameOrPath));
}

Text* findText(Node* root, const std::string& nameOrPath)
{
    return dynamic_cast<Text*>(findNode(root, nameOrPath));
}

bool bindClick(Node* root, const std::string& nameOrPath, std::function<void(Ref*)> onClick)
{
    auto* w = dynamic_cast<Widget*>(findNode(root, nameOrPath));
    if (!w) {
        logLine("layout: no widget \"%s\" to bind", nameOrPath.c_str());
        return false;
    }
    w->setTouchEnabled(true);
    w->addClickEventListener(std::move(onClick));
    return true;
}

bool setNodeText(Node* root, const std::string& nameOrPath, const std::string& text)
{
    Node* n = findNode(root, nameOrPath);
    if (auto* t = dynamic_cast<Text*>(n)) {
        t->setString(text);
        return true;
    }
    if (auto* l = dynamic_cast<Label*>(n)) {
        l->setString(text);
        return true;
    }
    if (auto* b = dynamic_cast<Button*>(n)) {
        b->setTitleText(text);
        return true;
    }
    logLine("layout: no text \"%s\" to set", nameOrPath.c_str());
    return false;
}

} // namespace te::ui
