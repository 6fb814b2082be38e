// Which file, if any, a request path names under the served root.
#pragma once

#include <string>

namespace content_server {

// The root as the server will compare against: its canonical absolute path.
// False when it does not exist or is not a directory.
bool CanonicalRoot(const std::string& root, std::string& canonical);

// The file a decoded request path ("/images/10001.png") names under the
// canonical root, or "" when it names nothing servable: a path that is not
// absolute, ends with a slash, holds a NUL byte, a backslash or a "." or ".." segment; that leads
// through a symbolic link out of the root; or that is not a regular file.
std::string ResolveRequestPath(const std::string& canonicalRoot, const std::string& requestPath);

// The Content-Type of a served file, by its extension.
const char* ContentTypeFor(const std::string& path);

} // namespace content_server
