/*
 * Picks the file, encoding and cache lifetime that answer a request under the web prefix. It does
 * not touch the disk: the caller's exists callback says what is there. Callers test a path with
 * IsWebPath, then read the choice: a redirect first, otherwise an empty path means there is
 * nothing to serve.
 */
#include "WebFiles.h"

#include <cctype>

namespace content_server {

namespace {

// Whether the Accept-Encoding header takes gzip: listed, and not with q=0.
bool TakesGzip(const std::string& header)
{
    size_t start = 0;
    while (start <= header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string::npos) end = header.size();
        std::string item = header.substr(start, end - start);
        start = end + 1;
        std::string lower;
        for (char c : item)
            if (c != ' ' && c != '\t') lower += char(std::tolower(static_cast<unsigned char>(c)));
        const size_t semi = lower.find(';');
        const std::string coding = lower.substr(0, semi);
        if (coding != "gzip" && coding != "*") continue;
        if (semi == std::string::npos) return true;
        const std::string params = lower.substr(semi + 1);
        if (params.rfind("q=", 0) == 0) {
            const std::string q = params.substr(2);
            // "0" and "0.000" count as zero, "0.5" does not; an empty value is not a refusal.
            bool zero = !q.empty();
            for (char c : q) zero = zero && (c == '0' || c == '.');
            if (zero) return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool IsWebPath(const std::string& requestPath)
{
    const std::string prefix = kWebPrefix;
    // The added slash keeps "/player" out.
    return requestPath == prefix || requestPath.rfind(prefix + "/", 0) == 0;
}

bool NameCarriesHash(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t start = base.find('.');
    // For "tintabel.3f9a0c1d.wasm" the dots at 8 and 17 enclose eight hex digits, so it is true.
    // The part before the first dot is never tested.
    while (start != std::string::npos) {
        const size_t end = base.find('.', start + 1);
        if (end == std::string::npos) return false; // the extension
        const std::string part = base.substr(start + 1, end - start - 1);
        bool hex = part.size() >= 8;
        for (char c : part) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (hex) return true;
        start = end;
    }
    return false;
}

WebFileChoice ChooseWebFile(const std::string& requestPath, const std::string& acceptEncoding,
                            const std::function<bool(const std::string&)>& exists)
{
    WebFileChoice choice;
    const std::string prefix = kWebPrefix;
    if (requestPath == prefix) {
        choice.redirect = true;
        choice.path = prefix + "/";
        return choice;
    }
    // Needs a path that starts with the prefix, as substr throws on a shorter one; "/play/app.js"
    // gives "/app.js".
    std::string path = requestPath.substr(prefix.size());
    if (path == "/") path = "/index.html";
    choice.name = path;
    // The ".gz" copy is enough by itself; the plain file need not exist.
    if (TakesGzip(acceptEncoding) && exists(path + ".gz")) {
        choice.path = path + ".gz";
        choice.gzip = true;
    } else if (exists(path)) {
        choice.path = path;
    } else {
        return choice;
    }
    // Tests the name without ".gz", which would otherwise turn the extension into a middle part.
    // Under "no-cache" a browser may store the file but must revalidate it before each use.
    choice.cacheControl = NameCarriesHash(path) ? "public, max-age=31536000, immutable" : "no-cache";
    return choice;
}

} // namespace content_server
