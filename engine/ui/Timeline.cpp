#include "engine/ui/Timeline.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

namespace {

Node* childNamed(Node* node, const std::string& name)
{
    if (auto* sv = dynamic_cast<ScrollView*>(node)) {
        if (Node* c = sv->getContainerChildByName(name)) return c;
    }
    return node->Node::getChildByName(name);
}

float eased(Timeline::Ease ease, float t)
{
    switch (ease) {
    case Timeline::Ease::Linear:
        return t;
    case Timeline::Ease::Constant:
        return 0;
    case Timeline::Ease::EaseIn:
        return t * t;
    case Timeline::Ease::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Timeline::Ease::EaseInOut:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

} // namespace

Node* findNodeByPath(Node* root, const std::string& path)
{
    Node* node = root;
    size_t start = 0;
    while (node && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) node = childNamed(node, path.substr(start, slash - start));
        start = slash + 1;
    }
    return node;
}

Timeline* Timeline::create(const std::string& name, float fps, int duration, std::vector<Track> tracks)
{
    return createAutoreleased<Timeline>(name, fps, duration, std::move(tracks));
}

bool Timeline::init(const std::string& name, float fps, int duration, std::vector<Track> tracks)
{
    name_ = name;
    fps_ = fps > 0 && std::isfinite(fps) ? fps : 60.f;
    tracks_ = std::move(tracks);
    for (Track& t : tracks_)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Key& a, const Key& b) { return a.frame < b.frame; });
    int last = 0;
    for (const Track& t : tracks_)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().frame);
    duration_ = std::max(duration, last);
    shownImage_.assign(tracks_.size(), "");
    end_ = duration_;
    return true;
}

Action* Timeline::clone() const
{
    Timeline* t = create(name_, fps_, duration_, tracks_);
    if (t) t->setRoot(root_.get());
    return t;
}

Node* Timeline::owner() const
{
    return target_ ? target_ : root_.get();
}

void Timeline::gotoFrameAndPause(int frame)
{
    frame_ = std::clamp(frame, 0, duration_);
    playing_ = false;
    apply();
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    gotoFrameAndPlay(startFrame, duration_, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    end_ = std::clamp(endFrame, 0, duration_);
    start_ = std::clamp(startFrame, 0, end_);
    frame_ = start_;
    loop_ = loop;
    playing_ = true;
    apply();
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    std::fill(shownImage_.begin(), shownImage_.end(), std::string());
    apply();
}

void Timeline::stop()
{
    Action::stop();
    target_ = nullptr;
}

void Timeline::step(float dt)
{
    if (!playing_) return;
    frame_ += double(dt) * fps_;
    if (frame_ > end_) {
        if (loop_ && end_ > start_) {
            frame_ = start_ + std::fmod(frame_ - start_, double(end_ - start_));
        } else {
            frame_ = end_;
            playing_ = false;
        }
    }
    apply();
}

void Timeline::apply()
{
    Node* root = owner();
    if (!root) return;
    float f = float(frame_);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_[i];
        if (track.keys.empty()) continue;
        Node* node = findNodeByPath(root, track.node);
        if (!node) continue;
        // The stretch of keys around the frame; before the first key the first holds.
        size_t k = 0;
        while (k + 1 < track.keys.size() && track.keys[k + 1].frame <= f) ++k;
        const Key& a = track.keys[k];
        const Key* b = k + 1 < track.keys.size() && f > a.frame ? &track.keys[k + 1] : nullptr;
        float t = 0;
        if (b && b->frame > a.frame)
            t = eased(a.ease, std::clamp((f - a.frame) / float(b->frame - a.frame), 0.f, 1.f));
        auto mix = [&](int c) { return b ? a.value[c] + (b->value[c] - a.value[c]) * t : a.value[c]; };
        switch (track.property) {
        case Property::Position:
            node->setPosition(Vec2(mix(0), mix(1)));
            break;
        case Property::Scale:
            node->setScaleX(mix(0));
            node->setScaleY(mix(1));
            break;
        case Property::Rotation:
            node->setRotation(mix(0));
            break;
        case Property::Opacity:
            node->setOpacity(uint8_t(std::clamp(std::lround(mix(0)), 0L, 255L)));
            break;
        case Property::Visible:
            node->setVisible(a.value[0] != 0);
            break;
        case Property::Image:
            if (shownImage_[i] != a.image) {
                shownImage_[i] = a.image;
                if (auto* view = dynamic_cast<ImageView*>(node))
                    view->loadTexture(a.image);
                else if (auto* s9 = dynamic_cast<Scale9Sprite*>(node))
                    s9->setImage(a.image);
                else if (auto* sprite = dynamic_cast<Sprite*>(node))
                    loadWidgetImage(sprite, a.image);
            }
            break;
        }
    }
}

} // namespace te::ui
