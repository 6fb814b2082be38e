// What the desktop's and the browser's font libraries share: starting and
// stopping, the face a character is drawn with, and the opened faces kept per
// pixel size. Each host finds its faces its own way (FontFacesFontconfig.cpp,
// web/FontFacesWeb.cpp) and answers hasGlyph for them.
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

namespace te {

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    releaseFaces();
    if (started_) TTF_Quit();
}

FontLibrary::ScriptNames FontLibrary::namesOf(FontScript script)
{
    switch (script) {
    case FontScript::ChineseSimplified:
        return {"zh-cn", "-sc"};
    case FontScript::ChineseTraditional:
        return {"zh-tw", "-tc"};
    case FontScript::Japanese:
        return {"ja", "-jp"};
    case FontScript::Korean:
        return {"ko", "-kr"};
    case FontScript::Default:
        break;
    }
    return {nullptr, nullptr};
}

bool FontLibrary::start()
{
    if (started_ || failed_) return started_;
    if (!startFinder()) {
        failed_ = true;
        return false;
    }
    if (TTF_Init() != 0) {
        logLine("fonts: SDL_ttf did not start (%s); labels draw nothing", TTF_GetError());
        failed_ = true;
        return false;
    }
    started_ = true;
    if (!findFaces()) failed_ = true;
    return !failed_;
}

bool FontLibrary::available()
{
    return start() && !failed_;
}

FontLibrary::Chain& FontLibrary::chain(const std::string& family, FontScript script)
{
    auto key = std::make_pair(family, int(script));
    auto found = chains_.find(key);
    if (found != chains_.end()) return found->second;
    Chain& c = chains_[key];
    if (started_) fillChain(c, family, script);
    return c;
}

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
