#include "editor/PatternStamp.h"

#include "editor/CDrawPNGLoad.h"
#include "editor/CanvasPane.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace {
constexpr int kPatternCount = 45;
// Over the canvas's cells and its grid.
constexpr int kFloatingZ = 11;
} // namespace

float PatternStamp::CellEdge() const
{
    return std::floor(window_.x / 100);
}

void PatternStamp::BuildStrip(te::Node* parent, const EditorBind& bind, std::function<void(int)> onPattern)
{
    te::ColorLayer* white = te::ColorLayer::create(te::Color4B(255, 255, 255, 255), window_.x, 220);
    white->setPosition(0, -180);
    parent->addChild(white, 0);
    te::ui::ScrollView* strip = te::ui::ScrollView::create();
    strip->setName("patterns");
    strip->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(te::Size(window_.x, 220));
    strip->setPosition(te::Vec2(0, -180));
    strip->setBounceEnabled(false);
    strip->setScrollBarEnabled(false);
    strip->setInnerContainerSize(te::Size(2070, 180));
    parent->addChild(strip, 1);
    for (int k = 0; k < kPatternCount; ++k) {
        const std::string file = "draw/" + std::to_string(k + 1) + ".png";
        files_.push_back(file);
        te::ui::ImageView* button = te::ui::ImageView::create(file);
        if (!button) continue;
        if (te::Texture* t = te::TextureCache::instance().addImage(file)) t->setAliasTexParameters();
        // 65 points high, as the strip's rows want; the widest patterns are
        // narrowed to their 90-point slot so that neighbours do not overlap.
        const te::Size size = button->getContentSize();
        float scale = size.height > 0 ? 65 / size.height : 1;
        if (size.width * scale > 84) scale = 84 / size.width;
        button->setScale(scale);
        button->setPosition(te::Vec2(float(k / 2) * 90 + 45, 135 - float(k % 2) * 90));
        button->setTouchEnabled(true);
        // Script paths split at "/", so the file name stays in files_.
        button->setName("pattern" + std::to_string(k + 1));
        bind(button, [onPattern, k] { onPattern(k + 1); });
        strip->addChild(button);
    }
}

void PatternStamp::BuildOkButton(te::Node* parent, int z, const EditorBind& bind,
                                 std::function<void()> onStamp)
{
    ok_ = AddEditorButton(parent, "draw/ui_make_ok.png", "stamp", te::Vec2(window_.x - 50, 450), bind,
                          std::move(onStamp));
    if (!ok_) return;
    ok_->setLocalZOrder(z);
    // Outside the pattern's top-right corner: centred on it, the button
    // would cover the middle of a small pattern, where a finger drags it.
    ok_->setAnchorPoint(te::Vec2(0, 0));
    ok_->setVisible(false);
}

bool PatternStamp::Blocked() const
{
    if (!floating_) return false;
    floating_->showTip();
    return true;
}

bool PatternStamp::Pick(int number)
{
    if (number < 1 || number > int(files_.size())) return false;
    return Float(files_[size_t(number - 1)]);
}

bool PatternStamp::Float(const std::string& file)
{
    if (floating_) return false;
    CDrawPNGLoad* overlay = CDrawPNGLoad::create(file, CellEdge());
    if (!overlay) {
        // Nothing floats and no step is pushed: the strip stays usable.
        te::logLine("editor: pattern %s did not load", file.c_str());
        return false;
    }
    overlay->setName("floating");
    floating_ = overlay;
    te::Node* canvas = pane_.Node();
    canvas->addChild(overlay, kFloatingZ);
    if (ok_) ok_->setVisible(true);
    overlay->setPos(std::floor(window_.x / 2) - canvas->getPositionX(),
                    pane_.HomeY() - canvas->getPositionY());
    doc_.SetPattern(PatternState{file, overlay->getPositionX(), overlay->getPositionY()});
    return true;
}

void PatternStamp::Remove()
{
    if (floating_) floating_->removeFromParent();
    floating_ = nullptr;
    if (ok_) ok_->setVisible(false);
}

void PatternStamp::Stamp()
{
    if (!floating_) return;
    // First the pattern where it was stamped (undo brings it back there), then the cells.
    doc_.SetPattern(PatternState{floating_->File(), floating_->getPositionX(), floating_->getPositionY()});
    doc_.Commit();
    const CellXY at =
        PatternStampCell(CanvasPoint{floating_->getPositionX(), floating_->getPositionY()}, int(CellEdge()));
    doc_.PushImage(floating_->Image(), at.x, at.y);
    Remove();
    doc_.SetPattern(PatternState{});
    doc_.Commit();
}

void PatternStamp::Sync()
{
    const PatternState& p = doc_.Pattern();
    if (!p.Floats()) {
        Remove();
        return;
    }
    if (floating_ && floating_->File() != p.file) Remove();
    if (!floating_) {
        const PatternState keep = p;
        if (!Float(keep.file)) return;
        doc_.SetPattern(keep);
    }
    // Exactly where it was recorded, not snapped again.
    floating_->setPosition(p.x, p.y);
    if (ok_) ok_->setVisible(true);
}

void PatternStamp::Follow()
{
    if (!floating_ || !ok_) return;
    const CanvasPoint at = PatternCorner(pane_.Position(), pane_.Scale(),
                                         CanvasPoint{floating_->getPositionX(), floating_->getPositionY()},
                                         floating_->getSizeWidth(), floating_->getSizeHeight());
    ok_->setPosition(at.x, at.y);
}
