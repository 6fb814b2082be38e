#include "platform/LoggedHost.h"

#include "platform/HostCallMatch.h"

HostAnswer LoggedHost::call(const std::string& name, const std::string& signature,
                            const std::vector<HostArg>& args)
{
    log_.append(name, args);
    namespace M = HostMethods;
    HostAnswer out;
    if (IsHostMethod(M::getAppName, name, signature)) {
        out.text = appName_;
        out.offered = true;
    } else if (IsHostMethod(M::tjStartImage, name, signature) ||
               IsHostMethod(M::tjCompletedImage, name, signature) ||
               IsHostMethod(M::tjEvent, name, signature)) {
        // The log line is the analytics record.
        out.offered = true;
    } else {
        out.offered = answer(name, signature, args, out);
    }
    return out;
}
