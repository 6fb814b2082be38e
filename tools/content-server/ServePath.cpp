#include "ServePath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace content_server {
namespace {

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

bool CanonicalRoot(const std::string& root, std::string& canonical)
{
    canonical = RealPath(root);
    struct stat st
    {
    };
    return !canonical.empty() && stat(canonical.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolveRequestPath(const std::string& canonicalRoot, const std::string& requestPath)
{
    if (requestPath.empty() || requestPath[0] != '/') return "";
    // Only a directory is named with a slash at its end, and none is served.
    if (requestPath.back() == '/') return "";
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos) return "";
    std::string relative;
    size_t start = 1;
    while (start <= requestPath.size()) {
        size_t slash = requestPath.find('/', start);
        if (slash == std::string::npos) slash = requestPath.size();
        const std::string segment = requestPath.substr(start, slash - start);
        if (segment == "." || segment == "..") return "";
        if (!segment.empty()) relative += (relative.empty() ? "" : "/") + segment;
        start = slash + 1;
    }
    if (relative.empty()) return "";

    // The segments alone cannot tell where a symbolic link leads, so the
    // resolved path must still lie inside the root.
    const std::string resolved = RealPath(canonicalRoot + "/" + relative);
    if (resolved.empty()) return "";
    const std::string prefix = canonicalRoot == "/" ? "/" : canonicalRoot + "/";
    if (resolved.compare(0, prefix.size(), prefix) != 0) return "";
    struct stat st
    {
    };
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return resolved;
}

const char* ContentTypeFor(const std::string& path)
{
    if (EndsWith(path, ".png")) return "image/png";
    if (EndsWith(path, ".json")) return "application/json";
    if (EndsWith(path, ".csv")) return "text/csv";
    if (EndsWith(path, ".txt")) return "text/plain; charset=utf-8";
    if (EndsWith(path, ".html")) return "text/html; charset=utf-8";
    if (EndsWith(path, ".wasm")) return "application/wasm";
    if (EndsWith(path, ".js")) return "text/javascript; charset=utf-8";
    if (EndsWith(path, ".webmanifest")) return "application/manifest+json";
    if (EndsWith(path, ".gif")) return "image/gif";
    return "application/octet-stream";
}

} // namespace content_server
