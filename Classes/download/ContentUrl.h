// The content server's base URL as the downloader uses it.
#pragma once

#include <string>

namespace download {

// The base URL with its trailing slashes dropped, when it is an http or https
// address with a host; "" (offline) for an empty or any other value, with one
// log line for a value that was not empty.
std::string NormaliseContentUrl(const std::string& url);

} // namespace download
