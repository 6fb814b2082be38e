// KeyHelpUI: the small overlay that lists the desktop's keys, opened as
// UI_KEY_HELP by "?" or F1. Modal; "?", F1, the back key or a tap anywhere
// close it. Built in code: a white card with the title and one row per key
// group, the keys on the left and what they do (texts 821–829) on the right.
#pragma once

#include "dialogs/DialogBase.h"

#include <vector>

class KeyHelpUI : public DialogBase
{
public:
    // The key groups, in the order shown: the keys as written, and the text id
    // of what they do.
    struct Row
    {
        const char* keys;
        int textId;
    };
    static const std::vector<Row>& Rows();
    static constexpr int kTitleTextId = 820;

    static KeyHelpUI* create();
    bool init() override;
};
