#include "editor/CDrawPNGLoad.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Image.h"
#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"

#include <cmath>

namespace {
constexpr int kTipActionTag = 0x7ee;
}

CDrawPNGLoad* CDrawPNGLoad::create(const std::string& file, float cellEdge)
{
    te::Image decoded;
    if (!te::loadPngFile(file, decoded) || decoded.empty()) return nullptr;
    ImageBuffer image{decoded.width, decoded.height, 4, std::move(decoded.rgba)};
    CDrawPNGLoad* node = te::createAutoreleased<CDrawPNGLoad>(image, cellEdge, true);
    if (!node) return nullptr;
    node->file_ = file;
    node->addDrawRect();
    return node;
}

CDrawPNGLoad* CDrawPNGLoad::create(const ImageBuffer& image)
{
    if (!image.Valid()) return nullptr;
    const float w = te::Director::instance().getWinSize().width;
    return te::createAutoreleased<CDrawPNGLoad>(image, std::floor(w / float(image.width)), false);
}

bool CDrawPNGLoad::init(const ImageBuffer& image, float e, bool interactive)
{
    if (!te::Node::init() || !image.Valid() || e <= 0) return false;
    overlayImage = image;
    overlayCell = e;
    texture_ = te::TextureCache::instance().addImage("draw/ui_make_box.png");
    if (!texture_) return false;
    setPosition(e * -float(image.width / 2), e * -float(image.height / 2));
    setContentSize(te::Size(float(getSizeWidth()), float(getSizeHeight())));
    vertices_.reserve(size_t(image.width) * size_t(image.height) * 4);
    if (interactive) {
        auto* listener = te::TouchListenerOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](te::Touch* t, te::Event* ev) { return onTouchBegan(t, ev); };
        listener->onTouchMoved = [this](te::Touch* t, te::Event* ev) { onTouchMoved(t, ev); };
        listener->onTouchEnded = [](te::Touch*, te::Event*) {};
        listener->onTouchCancelled = [](te::Touch*, te::Event*) {};
        te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

float CDrawPNGLoad::ParentScale() const
{
    return getParent() ? getParent()->getScale() : 1.0f;
}

void CDrawPNGLoad::setPos(float a, float b)
{
    const CanvasPoint p = PatternSetPos(a, b, ParentScale(), getSizeWidth(), getSizeHeight(), overlayCell);
    setPosition(p.x, p.y);
}

void CDrawPNGLoad::addDrawRect()
{
    te::DrawNode* frame = te::DrawNode::create(6);
    if (!frame) return;
    frame->drawRect(te::Vec2(0, 0), te::Vec2(float(getSizeWidth()), float(getSizeHeight())),
                    te::Color4F(0.8f, 0, 0, 1));
    addChild(frame, 1, "frame");
}

void CDrawPNGLoad::showTip()
{
    if (!tipFrame) {
        tipFrame = te::DrawNode::create(10);
        if (!tipFrame) return;
        tipFrame->drawRect(te::Vec2(0, 0), te::Vec2(float(getSizeWidth()), float(getSizeHeight())),
                           te::Color4F(1, 0, 0, 1));
        addChild(tipFrame, 2, "tip");
        tipFrame->setVisible(false);
    }
    // A blink that runs already is left to finish: repeated refusals during
    // one stroke would otherwise restart it every frame and it would never show.
    if (tipFrame->getActionByTag(kTipActionTag)) return;
    tipFrame->setVisible(true);
    te::Action* blink =
        te::Sequence::create({te::Blink::create(0.3f, 2), te::CallFunc::create([this] { endTip(); })});
    blink->setTag(kTipActionTag);
    tipFrame->runAction(blink);
}

void CDrawPNGLoad::endTip()
{
    if (tipFrame) tipFrame->setVisible(false);
}

bool CDrawPNGLoad::onTouchBegan(te::Touch* touch, te::Event*)
{
    dragStart = CanvasPoint{getPositionX(), getPositionY()};
    const te::Vec2 local = convertToNodeSpace(touch->getLocation());
    return PatternContains(CanvasPoint{local.x, local.y}, getSizeWidth(), getSizeHeight());
}

void CDrawPNGLoad::onTouchMoved(te::Touch* touch, te::Event*)
{
    const te::Vec2 d = touch->getLocation() - touch->getStartLocation();
    const CanvasPoint p = PatternDragPos(dragStart, CanvasPoint{d.x, d.y}, ParentScale(), overlayCell);
    setPosition(p.x, p.y);
}

void CDrawPNGLoad::draw(te::Renderer& renderer, const te::AffineTransform& t, bool)
{
    vertices_.clear();
    const float e = overlayCell;
    const uint8_t opacity = getDisplayedOpacity();
    for (int r = 0; r < overlayImage.height; ++r) {
        const int j = overlayImage.height - 1 - r;
        for (int i = 0; i < overlayImage.width; ++i) {
            const uint8_t* p = overlayImage.At(i, r);
            if (p[3] == 0) continue;
            const te::Vec2 corners[4] = {
                {i * e, j * e}, {(i + 1) * e, j * e}, {(i + 1) * e, (j + 1) * e}, {i * e, (j + 1) * e}};
            const SDL_Color color{p[0], p[1], p[2], uint8_t(p[3] * opacity / 255)};
            te::Vec2 q[4];
            for (int k = 0; k < 4; ++k) q[k] = t.apply(corners[k]);
            te::appendQuad(vertices_, q, color);
        }
    }
    if (!vertices_.empty())
        renderer.drawQuadRun(texture_.get(), false, te::BlendMode::Normal, vertices_.data(),
                             int(vertices_.size() / 4));
}
