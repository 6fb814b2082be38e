// What a host's answer to a call starts from: which method of the game's
// list the call names, and its first argument as text.
#pragma once

#include "platform/HostBridge.h"
#include "platform/HostMethods.h"

#include <string>
#include <vector>

// The method, by name and signature both: the same name with another
// signature is another method.
inline bool IsHostMethod(const HostMethod& method, const std::string& name, const std::string& signature)
{
    return name == method.name && signature == method.signature;
}

// The first argument when it is a string (a path), else null.
inline const std::string* FirstStringArg(const std::vector<HostArg>& args)
{
    return args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
}
