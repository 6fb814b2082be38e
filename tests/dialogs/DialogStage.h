// A running scene without a renderer, laid out as the game scene is: a
// parent standing for the game scene (with its own back-key listener),
// below the dialogs a gallery tile (one-by-one) and the board (all-at-once),
// and dialogs at z 20 with named buttons. Input goes in as window points.
#pragma once

#include "dialogs/DialogBase.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialogtest {

constexpr int kDialogZ = 20, kBoardZ = 10;

// A dialog that counts how often it left by itself and how often it left the scene.
class CountingDialog : public DialogBase
{
public:
    static CountingDialog* create(const DialogDef& def);
    int leaves = 0, exits = 0;
    void onExit() override;

protected:
    void Leave() override;
};

class DialogStage : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The window in points, with the game's 720 × 1280 design area fitted to it.
    void window(float width, float height, te::ResolutionPolicy policy = te::ResolutionPolicy::NoBorder);
    void frame();

    // A dialog on the parent at z 20 with "btn_ok" at the design centre and
    // "btn_no" below it, each 200 × 100.
    CountingDialog* openDialog(const DialogDef& def);
    static te::ui::Button* button(te::Node* dialog, const std::string& name);

    // Raw input, delivered at the next frame().
    void down(int finger, te::Vec2 window);
    void move(int finger, te::Vec2 window);
    void up(int finger, te::Vec2 window);
    void tap(int finger, te::Vec2 window);
    void backKey();
    // The window point over a node's centre.
    static te::Vec2 over(const te::Node* node);

    te::Scene* scene = nullptr;
    te::Node* parent = nullptr;     // stands for the game scene
    std::vector<std::string> below; // what the tile and the board heard
    int gameBackKeys = 0;           // back presses that reached the game scene
};

} // namespace dialogtest
