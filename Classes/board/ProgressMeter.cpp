#include "board/ProgressMeter.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

int ProgressPercent(const BoardModel& model, bool half)
{
    if (half) return model.HalfProgressPercent();
    const int total = model.totalGrids();
    return total > 0 ? int(int64_t(model.FilledGrids()) * 100 / total) : 100;
}

void ProgressMeter::Build(te::Node* topBar)
{
    fill_ = te::Sprite::create("res/complete_bg_scale.png");
    if (fill_) {
        fill_->setAnchorPoint(te::Vec2(0.5f, 0));
        fill_->setPosition(te::Vec2(0, -30));
        topBar->addChild(fill_);
    }
    frame_ = te::Sprite::create("res/complete_bg.png");
    if (frame_) topBar->addChild(frame_);
    label_ = te::Label::createWithSystemFont("100%", "", 22);
    text_ = "100%";
    label_->setTextColor(te::Color4B(0, 0, 0, 255));
    topBar->addChild(label_);
}

void ProgressMeter::ShowFor(bool half)
{
    if (label_) label_->setVisible(half);
    if (frame_) frame_->setVisible(half);
    if (fill_) fill_->setVisible(half);
}

void ProgressMeter::Show(int p)
{
    if (p == shown_) return;
    shown_ = p;
    text_ = std::to_string(p) + "%";
    if (label_) label_->setString(text_);
    if (fill_) {
        // The fill art is 60 points tall; it shows from its foot up.
        const float h = float(int(float(p * 60) * 0.01f));
        fill_->setTextureRect(te::Rect(0, 60 - h, 60, h));
    }
}

bool ProgressMeter::TakeReport(int p)
{
    if (p == reported_) return false;
    reported_ = p;
    return true;
}
