// The seam between the game and whatever host application runs it.
//
// The game names each host service by a method name and a signature; the
// installed bridge either offers that pair and answers, or does not offer it.
// A phone host implements this with its native-interface lookups, the desktop
// host with its own services; the game never knows which one runs.
#pragma once

#include <string>
#include <variant>
#include <vector>

using HostArg = std::variant<int, std::string>;

struct HostAnswer
{
    // False when the host has no method of this name and signature.
    bool offered = false;
    // Integer and boolean answers; a boolean counts as true only when exactly 1.
    int integer = 0;
    // String answers (UTF-8).
    std::string text;
};

class HostBridge
{
public:
    virtual ~HostBridge() = default;
    // Called on the main thread only; must not block on the game.
    virtual HostAnswer call(const std::string& name, const std::string& signature,
                            const std::vector<HostArg>& args) = 0;
};
