// Calls the page (and its tests) make into the game: where a named widget is
// on the canvas, so a test taps it by name as a headless script does, which
// named widgets are showing, what they say and whether they move, and how
// many sounds the page's audio has mixed; the browser's camera frames; and
// the player's word when the browser would not store the folder.
#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/backend/ScriptTarget.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "photo/core/PhotoLoader.h"
#include "platform/CameraFrame.h"
#include "platform/HostEntryPoints.h"
#include "platform/zbAgent.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// "Your progress could not be stored in this browser…"
constexpr int kStorageFailedTextId = 1020;

void collectNames(const te::Node& node, const std::string& prefix, std::string& out)
{
    if (!node.isVisible()) return;
    const std::string& name = node.getName();
    if (!name.empty() && name.compare(0, prefix.size(), prefix) == 0) out += (out.empty() ? "" : " ") + name;
    for (const te::Node* child : node.getChildren()) collectNames(*child, prefix, out);
}

} // namespace

extern "C" {

// "X Y" in canvas points (CSS pixels) of the centre of the node PATH names
// ("menu/album"), or "" with the reason logged when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* tintabel_find(const char* path)
{
    static std::string answer;
    te::Vec2 at;
    std::string error;
    if (!path || !te::resolveScriptTarget(path, at, error)) {
        answer.clear();
    } else {
        answer = std::to_string(at.x) + " " + std::to_string(at.y);
    }
    return answer.c_str();
}

// "X Y W H" in canvas points of the box the node PATH names covers on the
// canvas, or "" when it is not showing: where the page lines its own views up.
EMSCRIPTEN_KEEPALIVE const char* tintabel_box(const char* path)
{
    static std::string answer;
    answer.clear();
    te::Node* node = path ? te::findNodeByNames(te::Director::instance().getNextFrameScene(), path) : nullptr;
    if (node) {
        const te::Rect box = te::windowBoxOf(*node);
        answer = std::to_string(box.origin.x) + " " + std::to_string(box.origin.y) + " " +
                 std::to_string(box.size.width) + " " + std::to_string(box.size.height);
    }
    return answer.c_str();
}

// Sounds the mixer has begun since the page opened; -1 when the page has no
// audio device (the game then runs silent).
EMSCRIPTEN_KEEPALIVE int tintabel_sounds_mixed()
{
    auto* device = dynamic_cast<te::SdlAudioOutput*>(te::SoundPlayer::instance().output());
    return device && device->mixer() ? int(device->mixer()->begun()) : -1;
}

// An image the player picked or dropped, written by the page to PATH: the
// album's photo, as the desktop's album delivers it; one that cannot be read
// is said so and goes nowhere.
EMSCRIPTEN_KEEPALIVE void tintabel_album_picked(const char* path)
{
    photo::PhotoImage image;
    std::string error;
    if (!path || !photo::LoadPhotoFile(path, image, &error)) {
        te::messageBox(error, "Tintabel");
    } else {
        HostEntry::OnPickPhoto(image.rgba.data(), image.rgba.size(), image.width, image.height);
    }
    if (path) std::remove(path);
}

// The names starting with PREFIX of the visible nodes of the running scene,
// in drawing order, separated by spaces ("tile_" lists the gallery's tiles).
EMSCRIPTEN_KEEPALIVE const char* tintabel_names(const char* prefix)
{
    static std::string answer;
    answer.clear();
    if (const te::Scene* scene = te::Director::instance().getRunningScene())
        collectNames(*scene, prefix ? prefix : "", answer);
    return answer.c_str();
}

// The number of actions running on the node PATH names (a pulsing mark has
// one, a still one none), or -1 when it is not showing.
EMSCRIPTEN_KEEPALIVE int tintabel_actions(const char* path)
{
    te::Node* node = path ? te::findNodeByNames(te::Director::instance().getNextFrameScene(), path) : nullptr;
    return node ? int(node->getNumberOfRunningActions()) : -1;
}

// The browser refused to store the folder (its quota, a private window): the
// player is told once, in their language, by the page's first failed write.
// The game plays on from memory; the text shown is returned.
EMSCRIPTEN_KEEPALIVE const char* tintabel_storage_failed()
{
    static std::string text;
    text = GameConfig::GetInstance()->GetText(kStorageFailedTextId);
    zbUtil::MessageBox(text);
    return text.c_str();
}

// The text the widget PATH names shows (a text or a label), or "".
EMSCRIPTEN_KEEPALIVE const char* tintabel_text(const char* path)
{
    static std::string answer;
    answer.clear();
    te::Node* node = path ? te::findNodeByNames(te::Director::instance().getNextFrameScene(), path) : nullptr;
    if (auto* text = dynamic_cast<te::ui::Text*>(node)) {
        answer = text->getString();
    } else if (auto* label = dynamic_cast<te::Label*>(node)) {
        answer = label->getString();
    }
    return answer.c_str();
}

// A frame of the browser's camera, RGBA rows from the top, as a phone's
// camera hands one to the game; MIRRORED for a front camera.
EMSCRIPTEN_KEEPALIVE void tintabel_camera_frame(const uint8_t* rgba, int width, int height, int mirrored)
{
    const std::vector<uint8_t> frame = EncodeVirtualFrame(rgba, width, height, width, height);
    if (frame.empty()) return;
    HostEntry::SetCameraFlipX(mirrored);
    HostEntry::SetCameraOrientation(0);
    HostEntry::OnCameraPreviewFrame(frame.data(), frame.size(), width, height);
}

// The browser refused the camera (the player said no, or another program
// holds it): the game's word on allowing it.
EMSCRIPTEN_KEEPALIVE void tintabel_camera_refused()
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->TipCameraAccessSetting();
}
}
