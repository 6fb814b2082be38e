// Sections: node types · node fields.
#include "engine/ui/LayoutNodeReader.h"

#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>

namespace te::ui::layoutjson {

namespace {

// load is a callback so that an empty name, meaning no image was asked for, causes neither a load
// attempt nor a log line.
void loadImageOrLog(const std::string& image, const std::function<bool()>& load, const std::string& where)
{
    // Missing art leaves the node empty; the rest of the layout still works.
    if (!image.empty() && !load())
        logLine("layout: %s: image \"%s\" not found", where.c_str(), image.c_str());
}

// Builds the node tree by recursion. build checks one JSON object, make creates the node and reads
// the fields special to its type, then build applies the common fields and calls itself for the
// children. A Fault thrown at any depth ends the whole read.
struct NodeReader
{
    // A reference to the caller's counter, so the limit covers the whole tree and not one branch.
    int& nodes;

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
            // This has to run before the size is read below, because that step asks whether
            // nine-slice is on.
            applyScale9(j, where, [&](const Rect& r) {
                s->setScale9Enabled(true);
                s->setCapInsets(r);
            });
            Size size;
            // A sprite's size matters only as a nine-slice. Otherwise the field is still checked
            // for validity but changes nothing, and build leaves it alone for this type.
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
            // Insets can stand directly on the button or inside a "scale9" object. The object is
            // read second, so its insets win when both are given.
            if (optRect(j, "capInsets", where, insets)) {
                b->setScale9Enabled(true);
                b->setCapInsets(insets);
            }
            applyScale9(j, where, [&](const Rect& r) {
                b->setScale9Enabled(true);
                b->setCapInsets(r);
            });
            // Needs no starting value, since it is read only when optNumber reports that it was
            // filled. The same holds for percent, clip and the other bare locals below.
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
            // The default stays in force when the field is absent, because the opt* readers do not
            // touch their target then.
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
            // align is reused: it is read only after this call has overwritten it, so the
            // horizontal word cannot leak into the vertical setting.
            if (optString(j, "vAlign", where, align))
                t->setTextVerticalAlignment(vAlign(align, where + ".vAlign"));
            Size dims;
            if (optSize(j, "dimensions", where, dims)) t->setTextAreaSize(dims);
            if (const Json* sh = member(j, "shadow")) {
                if (!sh->IsObject()) fail(where + ".shadow", "expected an object");
                // These defaults let the file give just some of the fields: {"blur": 3} keeps the
                // half-transparent black and the offset (2, -2). An empty object also switches the
                // shadow on.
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
            // A page view takes the background and clip fields but not those of scrollFields, so
            // "direction", "bounce" and "scrollBar" are not read for it.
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
            // The cast drops the fraction, so 49.9 becomes 49.
            if (optNumber(j, "percent", where, percent)) s->setPercent(int(percent));
            return s;
        }
        if (type == "ColorLayer") {
            // Without a "color" field the layer is opaque white.
            Color4B c(255, 255, 255, 255);
            optColor(j, "color", where, c);
            Size size;
            optSize(j, "size", where, size);
            return ColorLayer::create(c, size.width, size.height);
        }
        // Type names are matched exactly. An unknown one fails the whole file, unlike a missing
        // image, and as fail does not return, no node has to be returned here.
        fail(where + ".type", "unknown node type \"" + type + "\"");
    }

    // Shared by the sprite, image view and button branches, which pass a lambda that applies the
    // insets to their own class. The mere presence of "scale9" enables nine-slice: an empty object
    // calls enable with a default Rect.
    template <class F> void applyScale9(const Json& j, const std::string& where, F enable)
    {
        const Json* s9 = member(j, "scale9");
        if (!s9) return;
        if (!s9->IsObject()) fail(where + ".scale9", "expected an object");
        Rect r;
        optRect(*s9, "capInsets", where + ".scale9", r);
        enable(r);
    }

    // Also used for scroll and page views. It hands back the pointer it was given, so make can
    // create, fill and return a node in one expression.
    Layout* layoutFields(Layout* l, const Json& j, const std::string& where)
    {
        Color4B bg;
        // Without this field the background type stays NONE and Layout::draw paints nothing.
        if (optColor(j, "backgroundColor", where, bg)) l->setBackgroundColor(bg);
        bool clip;
        if (optBool(j, "clip", where, clip)) l->setClippingEnabled(clip);
        return l;
    }

    ScrollView* scrollFields(ScrollView* s, const Json& j, const std::string& where)
    {
        layoutFields(s, j, where);
        std::string dir;
        // An absent direction keeps the widget's own default, while an unrecognised word ends the
        // load.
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
        // The root has depth 0, so depth 64 is still accepted and 65 fails. This also bounds the
        // recursion of build, which the iterative JSON parser does not do.
        if (depth > kMaxLayoutDepth)
            fail(where, "nodes nested deeper than " + std::to_string(kMaxLayoutDepth));
        // Counted before the node is created, so with a counter that starts at 0 the 20001st node
        // fails without being built.
        if (++nodes > kMaxLayoutNodes) fail(where, "more than " + std::to_string(kMaxLayoutNodes) + " nodes");
        if (!j.IsObject()) fail(where, "a node is an object");
        std::string type = "Node";
        optString(j, "type", where, type);
        std::string name;
        optString(j, "name", where, name);
        // Adds the name to the place used in messages: the third child of a root named bg, itself
        // named ok, becomes "root(bg)/2(ok)". Faults in "type" and "name" themselves are reported
        // without it.
        std::string here = where + (name.empty() ? "" : "(" + name + ")");
        Node* node = make(type, j, here);
        if (!node) fail(here, "could not be created");
        node->setName(name);
        // Set on each node built here, whatever its type, and before the file's own colour and
        // opacity are applied.
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);

        float f;
        // number limits values to 1e7 either way, so the cast cannot overflow. A fraction is
        // dropped.
        if (optNumber(j, "tag", here, f)) node->setTag(int(f));
        Size size;
        bool hasSize = optSize(j, "size", here, size);
        // Sprites are left out because make has already used their size, and then only for a
        // nine-slice.
        if (hasSize && type != "Sprite" && type != "ColorLayer") node->setContentSize(size);
        if (hasSize && type == "ColorLayer") node->setContentSize(size);
        Vec2 v;
        if (optVec2(j, "anchor", here, v)) node->setAnchorPoint(v);
        if (optVec2(j, "position", here, v)) node->setPosition(v);
        // One number scales both axes, and a pair such as [2, 1] stretches the width alone.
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
        // channel demands 0-255 and rounds, so opacity is a byte value here, not a fraction: 1 is
        // almost invisible.
        if (optNumber(j, "opacity", here, f)) node->setOpacity(channel(f, here + ".opacity"));
        Color4B c;
        // A text's "color" is its text colour (set above); a colour layer's is its fill.
        if (type != "Text" && type != "ColorLayer" && optColor(j, "color", here, c))
            node->setColor(Color3B(c.r, c.g, c.b));
        bool b;
        if (optBool(j, "visible", here, b)) node->setVisible(b);
        if (optNumber(j, "z", here, f)) node->setLocalZOrder(int(f));
        // For nodes that are not widgets these three fields are not looked at, so even a wrongly
        // typed value passes unnoticed.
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
                // The child is finished, with its own children, before it is attached. Its "z" has
                // therefore been read, and the addChild call below can pass the right order.
                Node* child = build(k, here + "/" + std::to_string(i++), depth + 1);
                // Widgets inside a page view become pages. Any other child of a page view, such as
                // a plain sprite, is added as an ordinary child.
                if (auto* page = dynamic_cast<Widget*>(child); page && dynamic_cast<PageView*>(node))
                    static_cast<PageView*>(node)->addPage(page);
                else
                    node->addChild(child, child->getLocalZOrder());
            }
        }
        // Read after the children have been added. Page views are excluded, so "innerSize" has no
        // effect on them.
        if (auto* sv = dynamic_cast<ScrollView*>(node); sv && !dynamic_cast<PageView*>(node)) {
            Size inner;
            if (optSize(j, "innerSize", here, inner)) sv->setInnerContainerSize(inner);
        }
        return node;
    }
};

} // namespace

// Counting goes on from the value passed in, which parseLayout sets to 0. A Fault is not caught
// here, so the caller has to handle it.
Node* readNodeTree(const Json& root, int& nodeCount)
{
    NodeReader reader{nodeCount};
    return reader.build(root, "root", 0);
}

} // namespace te::ui::layoutjson
