// One row per dialog id: how the dialog is made and handed its argument, the
// analytics event its opening sends, and how it closes. A dialog's module
// fills its row; a row without a factory behaves as an unknown id.
#pragma once

#include "dialogs/DialogIds.h"

#include <span>

namespace te {
class Node;
}
class CameraHost;
class HostServices;
class ScreenNavigator;
class WorksOperations;

// The game scene's interfaces, from which each factory hands its dialog the
// ones the dialog uses. Not owned.
struct ScreenHosts
{
    ScreenNavigator* navigator = nullptr;
    WorksOperations* works = nullptr;
    HostServices* services = nullptr;
    CameraHost* camera = nullptr;
};

struct DialogRow
{
    int id;
    // Makes the dialog, gives it the argument and answers it (not yet added
    // anywhere), or null when it cannot be made.
    te::Node* (*create)(const ScreenHosts& hosts, int argument);
    // Sent before the dialog is made, or once it exists; null for none.
    const char* eventBeforeCreate;
    const char* eventOnceCreated;
    // Closes the dialog; null removes it with a remove-self action.
    void (*close)(te::Node* dialog);
};

// The game's table, in id order.
std::span<const DialogRow> GameDialogTable();
