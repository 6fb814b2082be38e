// How the web build is served at "/play/": which file a request names, a
// precompressed ".gz" copy for a client that takes gzip, and how long a
// browser may keep it (a year for files whose names carry their content's
// hash, none for the rest, so a new version is seen at the next visit).
#pragma once

#include <functional>
#include <string>

namespace content_server {

inline constexpr const char* kWebPrefix = "/play";

// "/play" or anything under "/play/".
bool IsWebPath(const std::string& requestPath);

struct WebFileChoice
{
    bool redirect = false;    // "/play" goes to "/play/" (then `path` is the Location)
    std::string path;         // under the web folder; "" when nothing is served
    std::string name;         // the file asked for, whose type the answer carries
    bool gzip = false;        // `path` is the ".gz" copy of `name`
    std::string cacheControl; // the Cache-Control header
};

// EXISTS says whether a path under the web folder is a servable file.
WebFileChoice ChooseWebFile(const std::string& requestPath, const std::string& acceptEncoding,
                            const std::function<bool(const std::string&)>& exists);

// True for names such as "tintabel.3f9a0c1d.wasm": a dot-separated part of at
// least eight hexadecimal digits before the extension.
bool NameCarriesHash(const std::string& name);

} // namespace content_server
