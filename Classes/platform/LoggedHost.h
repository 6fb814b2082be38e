// What every host does with a call before its own answer: the call goes to
// the host-call log, the app's name is the one the host was given, and the
// analytics calls are answered by their log line alone.
#pragma once

#include "platform/HostBridge.h"
#include "platform/HostCallLog.h"

#include <string>
#include <vector>

class LoggedHost : public HostBridge
{
public:
    LoggedHost(HostCallLog& log, std::string appName) : log_(log), appName_(std::move(appName)) {}

    // Every call, offered or not, is logged first.
    HostAnswer call(const std::string& name, const std::string& signature,
                    const std::vector<HostArg>& args) final;

protected:
    // The host's own methods: false when it does not offer this one.
    virtual bool answer(const std::string& name, const std::string& signature,
                        const std::vector<HostArg>& args, HostAnswer& out) = 0;

private:
    HostCallLog& log_;
    std::string appName_;
};
