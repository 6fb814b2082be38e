// What the desktop's and the browser's font libraries share: the face a
// character is drawn with, and the opened faces kept per pixel size. Each
// library finds its faces its own way and answers hasGlyph for them.
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

namespace te {

size_t FontLibrary::faceCount(const std::string& family, FontScript script)
{
    if (!started_ && !start()) return 0;
    return chain(family, script).faces.size();
}

int FontLibrary::faceFor(const std::string& family, FontScript script, uint32_t codepoint)
{
    if (!available()) return -1;
    Chain& c = chain(family, script);
    auto hit = c.choice.find(codepoint);
    if (hit != c.choice.end()) return hit->second;
    int pick = -1;
    for (size_t i = 0; i < c.faces.size(); ++i) {
        if (hasGlyph(c.faces[i], codepoint)) {
            pick = int(i);
            break;
        }
    }
    c.choice.emplace(codepoint, pick);
    return pick;
}

TTF_Font* FontLibrary::font(const std::string& family, FontScript script, int faceIndex, int pixelSize)
{
    if (!available()) return nullptr;
    Chain& c = chain(family, script);
    if (faceIndex < 0 || size_t(faceIndex) >= c.faces.size() || pixelSize <= 0) return nullptr;
    int face = c.faces[faceIndex];
    auto key = std::make_pair(face, pixelSize);
    auto hit = open_.find(key);
    if (hit != open_.end()) return hit->second;
    TTF_Font* f = TTF_OpenFontIndex(faces_[face].file.c_str(), pixelSize, faces_[face].index);
    if (!f) logLine("fonts: cannot open %s: %s", faces_[face].file.c_str(), TTF_GetError());
    open_[key] = f;
    return f;
}

} // namespace te
