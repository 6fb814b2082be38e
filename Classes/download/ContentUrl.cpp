#include "download/ContentUrl.h"

#include "engine/platform/Log.h"

#include <cctype>

namespace download {
namespace {

// The length of an "http://" or "https://" prefix, any case; 0 for others.
size_t SchemeLength(const std::string& url)
{
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (url.size() < s.size()) continue;
        bool same = true;
        for (size_t i = 0; i < s.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == s[i];
        if (same) return s.size();
    }
    return 0;
}

} // namespace

std::string NormaliseContentUrl(const std::string& url)
{
    if (url.empty()) return {};
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const size_t scheme = SchemeLength(base);
    bool ok = scheme != 0 && base.size() > scheme;
    for (char c : base) ok = ok && static_cast<unsigned char>(c) > ' ' && c != 0x7f;
    if (!ok) {
        te::logLine("download: content URL \"%s\" is not an http or https address; staying offline",
                    url.c_str());
        return {};
    }
    return base;
}

} // namespace download
