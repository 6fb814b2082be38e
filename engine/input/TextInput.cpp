#include "engine/input/TextInput.h"

#include <utility>

namespace te {
namespace {

struct State
{
    TextInputHandler handler;
    bool on = false;
};

// Main thread only, like the input it governs.
State& state()
{
    static State s;
    return s;
}

} // namespace

void startTextInput(const Rect& windowArea)
{
    state().on = true;
    if (state().handler) state().handler(true, windowArea);
}

void stopTextInput()
{
    if (!state().on) return;
    state().on = false;
    if (state().handler) state().handler(false, Rect());
}

bool isTextInputActive()
{
    return state().on;
}

void setTextInputHandler(TextInputHandler handler)
{
    state().handler = std::move(handler);
}

} // namespace te
