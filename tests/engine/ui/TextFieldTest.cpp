// The text field on a headless window: focus by a tap, typing and composing
// through the script player's text commands, Backspace, the back key and
// Enter, a tap outside, and the platform's text input following the focus.
#include "UiStage.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/TextInput.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"

namespace {

using namespace te;
using namespace uitest;

// A stage with one text field whose callbacks are counted in members. The lambdas capture this, so
// an instance must stay where it was built and not be copied or moved.
struct FieldStage : UiStage
{
    ui::TextField* field = nullptr;
    int changes = 0, submits = 0, sceneBacks = 0;
    std::vector<bool> focusChanges;

    FieldStage()
    {
        field = ui::TextField::create(Size(200, 60), "Search", 24);
        field->setPosition(Vec2(120, 250));
        field->onChanged = [this](ui::TextField*) { ++changes; };
        field->onSubmit = [this](ui::TextField*) { ++submits; };
        field->onFocusChanged = [this](ui::TextField*, bool on) { focusChanges.push_back(on); };
        scene->addChild(field);
        auto* keys = KeyListener::create();
        // Counts the Back presses that get as far as the scene. A press that the field uses up to
        // end typing must leave this at 0.
        keys->onKeyPressed = [this](KeyCode code, Event*) { sceneBacks += code == KeyCode::Back; };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene);
        session.step(1);
    }
    void run() { session.runScript(); }
};

// Runs one field through a whole typing session. The steps share its state, so their order matters
// and the change count is a running total.
TEST(TextField, TypesComposesAndErasesWhileFocused)
{
    FieldStage s;
    s.session.script().text("ignored"); // no focus yet
    s.run();
    EXPECT_EQ(s.field->getString(), "");
    EXPECT_TRUE(s.field->getChildByName("hint")->isVisible());

    s.tap(Vec2(120, 250));
    ASSERT_TRUE(s.field->isFocused());
    EXPECT_TRUE(isTextInputActive());
    // The focus is checked at three levels: the field, the engine's text input and the window
    // backend. They must switch on and off together.
    EXPECT_TRUE(s.session.backend().textInputOn());

    struct Step
    {
        const char* what;
        std::function<void(ScriptPlayer&)> play;
        std::string text, composing;
        int changes;
    };
    // Text being composed is held apart from the string and reports no change, so the count stays
    // at 2 until 猫 is committed and makes it 3. Backspace then removes all three of its UTF-8
    // bytes in one change, the fourth; dropped control characters add none.
    const Step steps[] = {
        {"typed", [](ScriptPlayer& p) { p.text("ca"); }, "ca", "", 1},
        {"typed more", [](ScriptPlayer& p) { p.text("t "); }, "cat ", "", 2},
        {"composing", [](ScriptPlayer& p) { p.compose("mao"); }, "cat ", "mao", 2},
        {"backspace while composing is the input method's",
         [](ScriptPlayer& p) { p.key(KeyCode::Backspace); }, "cat ", "mao", 2},
        {"committed", [](ScriptPlayer& p) { p.text("猫"); }, "cat 猫", "", 3},
        {"backspace takes a whole character", [](ScriptPlayer& p) { p.key(KeyCode::Backspace); }, "cat ", "",
         4},
        {"control characters are dropped", [](ScriptPlayer& p) { p.text("\t\n"); }, "cat ", "", 4},
    };
    for (const Step& step : steps) {
        // This only queues the command in the script; the run that follows plays it, so each step
        // is checked on its own.
        step.play(s.session.script());
        s.run();
        EXPECT_EQ(s.field->getString(), step.text) << step.what;
        EXPECT_EQ(s.field->getComposing(), step.composing) << step.what;
        EXPECT_EQ(s.changes, step.changes) << step.what;
    }
    // The string is not empty, so the hint stays hidden.
    EXPECT_FALSE(s.field->getChildByName("hint")->isVisible());
    EXPECT_EQ(static_cast<Label*>(s.field->getChildByName("text"))->getString(), "cat ");

    // The first back only ends typing; the second reaches the scene.
    s.session.script().keyBack();
    s.run();
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_FALSE(isTextInputActive());
    EXPECT_FALSE(s.session.backend().textInputOn());
    EXPECT_EQ(s.sceneBacks, 0);
    s.session.script().keyBack();
    s.run();
    EXPECT_EQ(s.sceneBacks, 1);
    // One gain and one loss of focus: the second Back finds the field unfocused and adds no entry.
    // The parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(s.focusChanges, (std::vector<bool>{true, false}));
}

// Covers the ways to end typing other than Back, and a length limit that counts bytes and never
// cuts a character in two.
TEST(TextField, EnterOrATouchOutsideEndsTypingAndLengthIsCapped)
{
    FieldStage s;
    s.field->setMaxLength(5);
    s.tap(Vec2(120, 250));
    s.session.script().text("abcd");
    // The string already has 4 of its 5 bytes, and é would make it 6. The f would fit alone but is
    // not added either, so the text stays as it was.
    s.session.script().text("éf"); // é is two bytes: it does not fit whole
    s.run();
    EXPECT_EQ(s.field->getString(), "abcd");
    s.session.script().key(KeyCode::Enter);
    s.run();
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.submits, 1);

    s.tap(Vec2(120, 250));
    ASSERT_TRUE(s.field->isFocused());
    // The field sits at y 250, so a tap at y 60 misses it. This must drop the focus and the
    // platform's text input as Enter did.
    s.tap(Vec2(120, 60));
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_FALSE(isTextInputActive());

    // Set from code: no change is reported.
    s.field->setString("xyz");
    EXPECT_EQ(s.field->getString(), "xyz");
    // The single change is the typing of "abcd". Neither the rejected text nor the string set from
    // code adds to it.
    EXPECT_EQ(s.changes, 1);
}

} // namespace
