// The real game scene, headless (720 × 1280 unless a test says), over a temporary writable
// directory and the packed content, with a host bridge that records every
// call and a probe under the dialogs that records every touch reaching it.
#pragma once

#include "engine/backend/Application.h"
#include "engine/scene/Node.h"
#include "platform/HostBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class Game;

namespace gamestage {

class RecordingBridge : public HostBridge
{
public:
    HostAnswer call(const std::string& name, const std::string& signature,
                    const std::vector<HostArg>& args) override;
    // "ShareImage /path", "tjEvent stars:3", "Praise".
    std::vector<std::string> calls;
    int count(const std::string& call) const;
};

class GameStage : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Tests that need a first-run player say so before the game starts.
    virtual bool tutorialShown() const { return true; }
    // Runs once the content is readable, before the game scene is made.
    virtual void beforeGame() {}
    // The window the game starts in, in points.
    virtual int windowWidth() const { return 720; }
    virtual int windowHeight() const { return 1280; }

public:
    void frames(int n = 1) { session->step(n); }
    void seconds(float s) { session->step(int(s * 60 + 0.5f)); }
    // A tap at the centre of a named node ("share_ui/share"); fails the test when it is not found.
    void tap(const std::string& path);
    void tapAt(float x, float y);
    void backKey();
    // Finds a visible node by path, as a script does.
    te::Node* find(const std::string& path) const;
    te::Image shot() const;
    std::vector<uint8_t> file(const std::string& name) const;

    std::filesystem::path writable;
    std::unique_ptr<te::HeadlessSession> session;
    RecordingBridge bridge;
    Game* game = nullptr;
    std::vector<std::string> probe; // touches that reached the probe under the dialogs
};

} // namespace gamestage
