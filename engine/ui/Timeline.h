// An animation timeline of a layout file: tracks of key frames that set a
// property of a named node (position, scale, rotation, opacity, visibility,
// image) over frames at a frame rate.
//
// It is an action: run it on the layout's root node and it plays on the
// director's clock. It can go to a frame and pause there, or play from a
// frame, once or in a loop. It never finishes by itself, so it can be told to
// play again while it runs.
#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace te::ui {

class Timeline : public Action
{
public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Image };
    enum class Ease { Linear, Constant, EaseIn, EaseOut, EaseInOut };
    struct Key
    {
        int frame = 0;
        float value[2] = {0, 0};
        std::string image;
        Ease ease = Ease::Linear; // of the stretch from this key to the next
    };
    struct Track
    {
        std::string node; // path from the root, "phone/finger"; "" = the root
        Property property = Property::Position;
        std::vector<Key> keys; // by frame
    };

    static Timeline* create(const std::string& name, float fps, int duration, std::vector<Track> tracks);
    bool init(const std::string& name, float fps, int duration, std::vector<Track> tracks);

    const std::string& getName() const { return name_; }
    float getFps() const { return fps_; }
    // Frames; the last frame shown is getDuration().
    int getDuration() const { return duration_; }
    const std::vector<Track>& getTracks() const { return tracks_; }

    void gotoFrameAndPause(int frame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return int(frame_); }

    // The node the timeline shows its frame on while it is not running
    // (the loader binds the root it built). Retained.
    void setRoot(Node* root) { root_ = root; }
    Node* getRoot() const { return root_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;

private:
    void apply();
    Node* owner() const;
    std::string name_;
    float fps_ = 60;
    int duration_ = 0;
    std::vector<Track> tracks_;
    std::vector<std::string> shownImage_; // per track, so an image is set only when it changes
    double frame_ = 0;
    int start_ = 0, end_ = 0;
    bool playing_ = false, loop_ = false;
    RefPtr<Node> root_;
};

// The node at a path of child names ("phone/mask/image") under root; a scroll
// view's children are those of its inner container. Null when a step is missing.
Node* findNodeByPath(Node* root, const std::string& path);

} // namespace te::ui
