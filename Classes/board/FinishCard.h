// FinishCard: the card that rises over a finished picture — the work played
// back as a time-lapse from its fill log (the replay of its GIF, drawn live
// over kReplaySeconds, then held), a line of praise, and three buttons: Share,
// Next picture (only when there is one to offer) and Close. It covers the
// whole board and takes every touch; the back key closes it. It writes and
// sends nothing itself: each button hands its word to the board.
#pragma once

#include "picture/LapseFrames.h"
#include "picture/PictureData.h"

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace te {
class KeyListener;
class TouchListenerOneByOne;
namespace ui {
class Button;
}
} // namespace te

struct FinishCardDef
{
    te::Size window; // the board's visible size, in points
    std::string praise, shareText, nextText, closeText;
    bool offerNext = false;
    std::function<void()> onShare, onNext, onClose;
};

class FinishCard : public te::Node
{
public:
    static constexpr const char* kName = "finish_card";
    static constexpr float kRiseSeconds = 0.4f;
    static constexpr float kReplaySeconds = 4.0f;

    // picture and plan as the board holds them at the finish; the card keeps its own copies.
    static FinishCard* create(const FinishCardDef& def, const picfile::PictureData& picture,
                              const picfile::LapsePlan& plan);
    ~FinishCard() override;

    void update(float dt) override;
    // Slides down and away; the board forgets it at once (onClose).
    void Close();

    // Where the replayed picture sits once the card has risen, in the
    // board's points (y up), for a picture of cols × rows cells.
    static te::Rect ReplayBox(te::Size window, int cols, int rows);
    const picfile::LapseFrames& Frames() const { return *frames_; }
    bool Replaying() const { return frames_->Step() < frames_->StepCount(); }

private:
    using te::Node::init;
    bool init(const FinishCardDef& def);
    te::ui::Button* AddButton(const char* name, const char* image, const std::string& text, float y,
                              std::function<void()> onClick);

    FinishCardDef def_;
    picfile::PictureData picture_;
    std::unique_ptr<picfile::LapseFrames> frames_;
    te::RefPtr<te::Texture> texture_;
    te::Node* content_ = nullptr;
    te::TouchListenerOneByOne* touch_ = nullptr; // owned by the dispatcher while the card is in the scene
    te::KeyListener* keys_ = nullptr;
    float clock_ = 0;
    bool closing_ = false;
};
