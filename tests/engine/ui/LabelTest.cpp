#include "engine/text/Label.h"
#include "UiStage.h"
#include "engine/text/TextLayout.h"

#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ink of a label's image: alpha above half, per pixel.
std::vector<bool> ink(te::Label* label)
{
    const te::Image& img = label->renderedImage();
    std::vector<bool> out(size_t(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) out[size_t(y) * img.width + x] = img.pixel(x, y)[3] > 128;
    return out;
}

size_t count(const std::vector<bool>& v)
{
    size_t n = 0;
    for (bool b : v) n += b;
    return n;
}

// One character centred in a fixed box, so every glyph is drawn on the same grid.
te::RefPtr<te::Label> glyph(const std::string& text)
{
    return te::Label::createWithSystemFont(text, "", 40, te::Size(64, 64), te::TextHAlignment::Center,
                                           te::TextVAlignment::Center);
}

TEST(Label, EveryScriptOfTheTextTableDrawsGlyphsNotBoxes)
{
    ASSERT_TRUE(te::FontLibrary::instance().available()) << "no system fonts";
    // U+10FFFD is a private-use character no font covers: it draws the missing-glyph box.
    EXPECT_EQ(te::FontLibrary::instance().faceFor("", te::FontScript::Default, 0x10FFFD), -1);
    auto box = glyph("\xF4\x8F\xBF\xBD");
    std::vector<bool> boxInk = ink(box.get());
    ASSERT_GT(count(boxInk), 0u);

    struct Case
    {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"中", "Chinese simplified"},
        {"國", "Chinese traditional"},
        {"あ", "Japanese kana"},
        {"한", "Korean Hangul"},
        {"Я", "Russian"},
        {"é", "Latin"},
    };
    std::vector<std::vector<bool>> seen;
    for (const Case& c : cases) {
        auto label = glyph(c.text);
        std::vector<bool> g = ink(label.get());
        ASSERT_EQ(g.size(), boxInk.size()) << c.what;
        size_t differ = 0;
        for (size_t i = 0; i < g.size(); ++i) differ += g[i] != boxInk[i];
        EXPECT_GT(count(g), 20u) << c.what << " drew nothing";
        EXPECT_GT(differ, count(boxInk) / 2) << c.what << " looks like the missing-glyph box";
        for (const auto& other : seen) EXPECT_NE(g, other) << c.what << " drew the same as an earlier glyph";
        seen.push_back(g);
    }
}

TEST(Label, WrapsWithinWidthAndBreaksLines)
{
    auto measure = te::Label::createWithSystemFont("aaa bbb", "", 20);
    float twoWords = measure->getContentSize().width;
    auto cjkOne = te::Label::createWithSystemFont("一", "", 20);
    float cjk = cjkOne->getContentSize().width;
    ASSERT_GT(twoWords, 0);
    ASSERT_GT(cjk, 0);

    struct Case
    {
        std::string text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 0, 1},            // no width: one line
        {"aaa bbb ccc", twoWords + 2, 2}, // breaks at the space
        {"aaa\nbbb\n\nccc", 0, 4},        // hard breaks, an empty line kept
        {"一二三四五六", cjk * 3.5f, 2},  // CJK breaks between characters
        {"一二三。四", cjk * 3.5f, 2},    // the full stop stays with its character
        {"abcdefghijklmnop", cjk * 2, 0}, // a word wider than the box is cut (count checked below)
        {"", 50, 1},
    };
    for (const Case& c : cases) {
        auto l = te::Label::createWithSystemFont(c.text, "", 20, te::Size(c.width, 0));
        if (c.lines > 0) {
            EXPECT_EQ(l->getLineCount(), c.lines) << c.text;
        } else {
            EXPECT_GT(l->getLineCount(), 2) << c.text;
        }
        if (c.width > 0) {
            EXPECT_EQ(l->getContentSize().width, c.width) << c.text;
        }
    }
    // The full stop must not begin the second line: "一二" then "三。四".
    auto l = te::Label::createWithSystemFont("一二三。四", "", 20, te::Size(cjk * 3.5f, 0));
    EXPECT_EQ(l->getLineCount(), 2);
}

TEST(Label, PunctuationSetOffByASpaceStaysWithItsWord)
{
    // In a box a little wider than `box`, the text from its second line on.
    const struct
    {
        const char *text, *box, *fromSecondLine;
    } cases[] = {
        {"Bravo tous ! Encore", "Bravo tous", "tous ! Encore"}, // no "!" to begin a line
        {"Tout va ? Oui", "Tout va", "va ? Oui"},
        {"aaa bbb « ccc » ddd", "aaa bbb «", "« ccc » ddd"},                     // nor a guillemet to end one
        {"Цвет 1–10; с Shift — 11–20", "Цвет 1–10; с Shift", "с Shift — 11–20"}, // nor a dash to begin one,
        {"Read a book now", "Read a", "a book now"}, // nor a one-letter word to end one
        {"aaa bbb ccc", "aaa bbb", "ccc"},           // plain spaces break as before
    };
    for (const auto& c : cases) {
        te::TextStyle style;
        style.fontSize = 20;
        style.dimensions =
            te::Size(te::Label::createWithSystemFont(c.box, "", 20)->getContentSize().width + 2, 0);
        const te::TextLayout laid = te::layoutText(c.text, style);
        ASSERT_GE(laid.lines.size(), 2u) << c.text;
        const std::vector<uint32_t> chars = te::decodeUtf8(c.text);
        const std::vector<uint32_t> rest(chars.begin() + long(laid.lines[1].begin), chars.end());
        EXPECT_EQ(rest, te::decodeUtf8(c.fromSecondLine)) << c.text << " in a box for \"" << c.box << "\"";
    }
}

TEST(Label, AlignmentColourAndShadowShowInPixels)
{
    auto right = te::Label::createWithSystemFont("i", "", 30, te::Size(120, 40), te::TextHAlignment::Right,
                                                 te::TextVAlignment::Bottom);
    const te::Image& img = right->renderedImage();
    int minX = img.width, maxY = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > 128) {
                minX = std::min(minX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_GT(minX, 90) << "right-aligned ink sits at the right";
    EXPECT_GT(maxY, 25) << "bottom-aligned ink sits low";

    auto shadowed = te::Label::createWithSystemFont("H", "", 40);
    shadowed->setTextColor(te::Color4B(255, 255, 255, 255));
    shadowed->enableShadow(te::Color4B(255, 0, 0, 255), te::Size(4, -4), 0);
    const te::Image& s = shadowed->renderedImage();
    EXPECT_EQ(s.width, int(shadowed->getContentSize().width) + 4); // room for the shadow
    int red = 0, white = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const uint8_t* p = s.pixel(x, y);
            if (p[3] < 200) continue;
            red += p[0] > 200 && p[1] < 60;
            white += p[0] > 200 && p[1] > 200;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
}

TEST(Label, RendersAgainOnlyWhenTextOrStyleChanges)
{
    auto l = te::Label::createWithSystemFont("Tintabel", "", 24);
    l->renderedImage();
    EXPECT_EQ(l->getRenderCount(), 1);
    l->setString("Tintabel");
    l->setTextColor(l->getTextColor());
    l->setSystemFontSize(24);
    l->setPosition(te::Vec2(10, 10));
    l->renderedImage();
    EXPECT_EQ(l->getRenderCount(), 1);
    te::Size before = l->getContentSize();
    l->setString("Tintabel!");
    EXPECT_GT(l->getContentSize().width, before.width) << "the size follows at once";
    l->setTextColor(te::Color4B(0, 0, 0, 255));
    l->renderedImage();
    EXPECT_EQ(l->getRenderCount(), 2) << "two changes, one render";
}

TEST(Label, MalformedUtf8AndHostileSizesStayBounded)
{
    auto l = te::Label::createWithSystemFont(std::string("ok\xff\xc0\x80\xed\xa0\x80", 8), "", 1e9f,
                                             te::Size(-5, NAN));
    const te::Image& img = l->renderedImage();
    EXPECT_LE(img.width, 4096);
    EXPECT_LE(img.height, 4096);
    EXPECT_EQ(te::decodeUtf8("a\xff"
                             "b")
                  .size(),
              3u);
    EXPECT_EQ(te::decodeUtf8("\xe4\xb8\xad")[0], 0x4E2Du);
}

} // namespace

namespace {

TEST(Label, DrawsAtTheOutputsPixelSize)
{
    uitest::UiStage stage;
    auto* big = te::Label::createWithSystemFont("Aa", "", 20);
    big->setScale(2);
    big->setPosition(te::Vec2(60, 200));
    stage.scene->addChild(big);
    auto* plain = te::Label::createWithSystemFont("Aa", "", 20);
    plain->setPosition(te::Vec2(60, 100));
    stage.scene->addChild(plain);
    stage.session.step(1);
    EXPECT_FLOAT_EQ(plain->getRasterScale(), 1.f);
    EXPECT_FLOAT_EQ(big->getRasterScale(), 2.f);
    EXPECT_NEAR(big->renderedImage().width, 2 * plain->renderedImage().width, 4)
        << "twice the pixels, not a blur";
    EXPECT_EQ(big->getContentSize(), plain->getContentSize()) << "the size in points stays";
    int renders = big->getRenderCount();
    big->setScale(2.05f); // within the same step
    stage.session.step(2);
    EXPECT_EQ(big->getRenderCount(), renders);
}

} // namespace

namespace {

// Hinted glyphs are not exactly proportional: at another pixel size the same
// text in the same box may want other line breaks. The label draws the lines
// its size in points was measured with, so its image fills its box.
TEST(Label, DrawnScaledKeepsTheLinesItWasMeasuredWith)
{
    uitest::UiStage stage;
    const char* texts[] = {"Paint bucket, hint, zoom tool", "Move the view; hold Space and move the mouse",
                           "Farbeimer, Tipp, Zoom-Werkzeug", "油漆桶、提示、缩放工具和一些更多的文字"};
    int cases = 0;
    for (const char* text : texts)
        for (float width = 200; width <= 400; width += 9)
            for (float scale : {0.6f, 0.71f, 1.41f}) {
                auto* label = te::Label::createWithSystemFont(text, "", 26, te::Size(width, 0));
                label->setScale(scale);
                label->setPosition(te::Vec2(10, 300));
                stage.scene->addChild(label);
                stage.session.step(1);
                const float k = label->getRasterScale();
                ASSERT_NE(k, 1.f);
                const int want = int(std::lround(label->getContentSize().height * k));
                EXPECT_NEAR(label->renderedImage().height, want, 2)
                    << text << " in " << width << " at " << scale << ": the image holds other lines";
                label->removeFromParent();
                ++cases;
            }
    EXPECT_EQ(cases, 4 * 23 * 3);
}

} // namespace

namespace {

// Small pixel sizes draw some scripts wider than their points: a line that
// fits its box in points must still fit it in pixels, not lose its ends.
TEST(Label, DrawnScaledNoLineIsCutAtTheBoxSides)
{
    uitest::UiStage stage;
    const char* texts[] = {"Выберите цвет и нажимайте на клетки с его номером.",
                           "Подержите палец на клетке, а потом ведите, чтобы закрасить целый ряд.",
                           "Wähle eine Farbe und tippe auf die Felder mit ihrer Nummer.",
                           "Pick a colour, then tap the cells with its number."};
    for (const char* text : texts)
        for (float width = 400; width <= 640; width += 20)
            for (float scale : {0.6f, 0.667f, 0.71f}) {
                auto* label = te::Label::createWithSystemFont(text, "", 30, te::Size(width, 0),
                                                              te::TextHAlignment::Center);
                label->setScale(scale);
                label->setPosition(te::Vec2(10, 300));
                stage.scene->addChild(label);
                stage.session.step(1);
                const te::Image& img = label->renderedImage();
                int edgeInk = 0;
                for (int y = 0; y < img.height; ++y)
                    edgeInk += (img.pixel(0, y)[3] > 128) + (img.pixel(img.width - 1, y)[3] > 128);
                EXPECT_EQ(edgeInk, 0) << text << " in " << width << " at " << scale;
                label->removeFromParent();
            }
}

} // namespace
