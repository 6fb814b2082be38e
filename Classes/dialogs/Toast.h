// A toast: a short message drawn by the game near the foot of the window,
// in a dark box that wraps the text inside it, fading away by itself. It
// takes no touches and waits for nobody.
#pragma once

#include <string>

namespace te {
class Node;
class Scene;
} // namespace te

namespace Toast {

constexpr const char* kName = "toast";
// Long enough to read two lines.
constexpr float kSeconds = 3.5f;

// Shown on the running scene at the start of the next frame (after a scene
// that replaces it has come in); a newer toast replaces one still showing.
// The log gets the text too, where headless runs read it.
void Show(const std::string& text);
// The same at once on the scene given: the toast node, null without a scene.
te::Node* ShowOn(te::Scene* scene, const std::string& text);

} // namespace Toast
