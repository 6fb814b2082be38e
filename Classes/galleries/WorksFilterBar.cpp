#include "galleries/WorksFilterBar.h"

#include "content/GameConfig.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr float kPillHeight = 64;
constexpr float kMaxSegment = 210;
constexpr float kFontSize = 28, kMinFontSize = 18;
constexpr int kTextIds[3] = {920, 921, 922};
constexpr const char* kNames[3] = {"filter_all", "filter_progress", "filter_finished"};
const te::Color4B kInk(88, 42, 6, 255);
const te::Color4B kChosenInk(255, 255, 255, 255);
const te::Color3B kTrack(237, 242, 247), kChosen(88, 42, 6);

// A pill (a rectangle with round ends) of one colour, drawn once into a
// cached texture: as a sprite it costs a frame one quad.
te::Texture* PillTexture(int width, int height, const te::Color3B& colour)
{
    const std::string key = "works_filter_pill:" + std::to_string(width) + "x" + std::to_string(height) +
                            ":" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                            std::to_string(colour.b);
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* texture = cache.getTextureForKey(key)) return texture;
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    const float r = height * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance from the pill's spine, a segment between the two round ends' centres.
            const float px = x + 0.5f, py = y + 0.5f;
            const float sx = std::clamp(px, r, width - r);
            const float d = std::hypot(px - sx, py - r);
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = uint8_t(std::clamp(r - d + 0.5f, 0.f, 1.f) * 255 + 0.5f);
        }
    te::Texture* texture = te::Texture::createFromRGBA(rgba.data(), width, height);
    if (!texture) return nullptr;
    cache.addTexture(key, texture);
    return texture;
}

te::Sprite* Pill(float width, float height, const te::Color3B& colour)
{
    te::Texture* texture = PillTexture(int(std::lround(width)), int(std::lround(height)), colour);
    return texture ? te::Sprite::createWithTexture(texture) : nullptr;
}

} // namespace

bool WorksFilterShows(WorksFilter filter, int filledGrids, int totalGrids)
{
    const bool finished = filledGrids >= totalGrids;
    switch (filter) {
    case WorksFilter::All:
        return true;
    case WorksFilter::InProgress:
        return !finished;
    case WorksFilter::Finished:
        return finished;
    }
    return true;
}

WorksFilterBar* WorksFilterBar::create(float width, std::function<void(WorksFilter)> chosen)
{
    return te::createAutoreleased<WorksFilterBar>(width, std::move(chosen));
}

bool WorksFilterBar::init(float width, std::function<void(WorksFilter)> chosen)
{
    if (!te::Node::init()) return false;
    told_ = std::move(chosen);
    setName("works_filter");
    setContentSize(te::Size(width, kHeight));
    // Opaque, so tiles scrolled under the bar do not show through it.
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), width, kHeight));
    segmentWidth_ = std::min(kMaxSegment, std::floor((width - 40) / 3));
    if (te::Sprite* track = Pill(segmentWidth_ * 3, kPillHeight, kTrack)) {
        track->setPosition(width * 0.5f, kHeight * 0.5f);
        addChild(track);
    }
    chosen_ = Pill(segmentWidth_ - 8, kPillHeight - 8, kChosen);
    if (chosen_) addChild(chosen_);
    // One line in every language: words too long for their segment take a
    // smaller size, and the three keep one size between them.
    float size = kFontSize;
    const float room = segmentWidth_ - 24;
    for (int k = 0; k < 3; ++k) {
        const std::string& words = GameConfig::GetInstance()->GetText(kTextIds[k]);
        const float natural = te::Label::createWithSystemFont(words, "", kFontSize)->getContentSize().width;
        if (natural > room)
            size = std::min(size, std::max(kMinFontSize, std::floor(kFontSize * room / natural)));
    }
    for (int k = 0; k < 3; ++k) {
        const std::string& words = GameConfig::GetInstance()->GetText(kTextIds[k]);
        auto* text = te::ui::Text::create(words, "", size);
        text->setName(kNames[k]);
        text->setTextAreaSize(te::Size(segmentWidth_ - 12, kPillHeight));
        text->setTextHorizontalAlignment(te::TextHAlignment::Center);
        text->setTextVerticalAlignment(te::TextVAlignment::Center);
        text->setAnchorPoint(te::Vec2(0.5f, 0.5f));
        text->setPosition(te::Vec2(width * 0.5f + (float(k) - 1) * segmentWidth_, kHeight * 0.5f));
        text->setTouchEnabled(true);
        text->setPropagateTouchEvents(false);
        const auto filter = WorksFilter(k);
        text->addClickEventListener([this, filter](te::Ref*) {
            if (filter == filter_) return;
            Set(filter);
            if (told_) told_(filter);
        });
        addChild(text, 1);
        segments_[k] = text;
    }
    Redraw();
    return true;
}

void WorksFilterBar::Set(WorksFilter filter)
{
    filter_ = filter;
    Redraw();
}

void WorksFilterBar::Redraw()
{
    const int chosen = int(filter_);
    if (chosen_) chosen_->setPosition(segments_[chosen]->getPosition());
    for (int k = 0; k < 3; ++k) segments_[k]->setTextColor(k == chosen ? kChosenInk : kInk);
}
