// The call layer between the game and the host bridge: one call per host
// method, looked up by name and signature at the moment of the call.
#pragma once

#include "platform/HostBridge.h"
#include "platform/HostMethods.h"

#include <atomic>
#include <string>

class JniUtil
{
public:
    // The host's platform API level; stored from a host thread, read anywhere.
    static std::atomic<int> sdk_int;

    // The host installs its bridge before the game starts; null removes it. Not owned.
    static void SetBridge(HostBridge* bridge);

    // "()V" by name; nothing happens when the host does not offer it.
    static void callFuncVoid(const char* name);
    static void callVoid(const HostMethod& method, int value);
    static void callVoid(const HostMethod& method, const std::string& value);
    // False when the host does not offer the method or answers anything but 1.
    static bool callBool(const HostMethod& method);
    // "" when the host does not offer the method.
    static std::string callString(const HostMethod& method);
};
