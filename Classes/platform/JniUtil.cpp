#include "platform/JniUtil.h"

#include <vector>

std::atomic<int> JniUtil::sdk_int{0};

namespace {
std::atomic<HostBridge*> installedBridge{nullptr};

HostAnswer callHost(const char* name, const char* signature, std::vector<HostArg> args)
{
    HostBridge* bridge = installedBridge.load(std::memory_order_acquire);
    if (!bridge) return {};
    return bridge->call(name, signature, args);
}
} // namespace

void JniUtil::SetBridge(HostBridge* bridge)
{
    installedBridge.store(bridge, std::memory_order_release);
}

void JniUtil::callFuncVoid(const char* name)
{
    callHost(name, "()V", {});
}

void JniUtil::callVoid(const HostMethod& method, int value)
{
    callHost(method.name, method.signature, {HostArg{value}});
}

void JniUtil::callVoid(const HostMethod& method, const std::string& value)
{
    callHost(method.name, method.signature, {HostArg{value}});
}

bool JniUtil::callBool(const HostMethod& method)
{
    HostAnswer answer = callHost(method.name, method.signature, {});
    return answer.offered && answer.integer == 1;
}

std::string JniUtil::callString(const HostMethod& method)
{
    HostAnswer answer = callHost(method.name, method.signature, {});
    return answer.offered ? answer.text : std::string();
}
