// The browser's answer to every host method the game calls by name: sharing
// through the Web Share API or a download, the backup downloaded or picked to restore, the
// browser's camera and image picker, vibration,
// the rating and contact addresses in a new tab, the calls logged to the
// writable folder as on the desktop. The game tells the player what came of each.
#pragma once

#include "dialogs/HostOutcome.h"
#include "platform/LoggedHost.h"

#include <string>

class WebHost : public LoggedHost
{
public:
    struct Settings
    {
        std::string appName = "Tintabel";
        std::string rateUrl;
        std::string contactUrl;
    };

    WebHost(Settings settings, HostCallLog& log);

private:
    bool answer(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                HostAnswer& out) override;
    void share(const std::vector<HostArg>& args);
    void open(const std::string& address, HostOutcome opened, HostOutcome none);

    Settings settings_;
};
