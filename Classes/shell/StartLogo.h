// The start screen: white, the logo fading out, the notice lines and the
// health notice, for three seconds; then the game scene replaces it. A host
// whose own loading view has shown the white and the logo (the browser's page)
// shortens it to the logo's fade.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace te {
class Label;
class Scene;
} // namespace te
class Game;

class StartLogo : public te::Node
{
public:
    static StartLogo* create();
    StartLogo();
    ~StartLogo() override;
    bool init() override;

    te::Label* createLable(const std::string& text, float x, float y);
    te::Scene* GetScene() const { return scene_; }
    te::Scene* GetGameScene() const { return gameScene_; }

    static constexpr float kLogoWaitSeconds = 1.6f;
    static constexpr float kLogoFadeSeconds = 1.4f;

    struct Timing
    {
        float waitSeconds = kLogoWaitSeconds; // the logo shows still
        float fadeSeconds = kLogoFadeSeconds; // then fades out
        bool notices = true;                  // the notice lines and the health notice
    };
    // Set by the host before the game starts; the next start screens keep it.
    static void SetTiming(const Timing& timing);

    // Runs right after the game scene replaced the start screen.
    static void SetOnGameShown(std::function<void(Game*)> hook);

private:
    void GoToGame();

    te::Scene* scene_ = nullptr;
    te::Scene* gameScene_ = nullptr;
};
