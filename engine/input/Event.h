// Events handed to listeners. A listener may stop an event: listeners after
// it in priority order do not hear it.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace te {

class Node;

class Event
{
public:
    enum class Type { Touch, Keyboard, Text };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener hearing the event now.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event
{
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    EventTouch(Phase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches))
    {
    }
    Phase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    friend class EventDispatcher; // takes its touch list back to reuse it
    Phase phase_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event
{
public:
    EventKeyboard(KeyCode code, bool pressed, uint8_t mods = KeyModNone)
        : Event(Type::Keyboard), code_(code), pressed_(pressed), mods_(mods)
    {
    }
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }
    // KeyMod bits held with the key.
    uint8_t getModifiers() const { return mods_; }
    bool hasModifier(KeyMod mod) const { return (mods_ & mod) != 0; }

private:
    KeyCode code_;
    bool pressed_;
    uint8_t mods_;
};

// Typed text, heard by key listeners (TextInput.h says when it comes).
class EventText : public Event
{
public:
    EventText(std::string text, bool composing)
        : Event(Type::Text), text_(std::move(text)), composing_(composing)
    {
    }
    // UTF-8.
    const std::string& getText() const { return text_; }
    // True: an input method's word still being composed, shown but not yet
    // typed; it replaces the previous one. False: text typed.
    bool isComposing() const { return composing_; }

private:
    std::string text_;
    bool composing_;
};

} // namespace te
