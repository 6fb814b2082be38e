#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <fontconfig/fontconfig.h>

namespace te {

namespace {

// Enough faces to reach every script the system has, without opening hundreds.
constexpr size_t kMaxChainFaces = 48;

const char* langOf(FontScript script)
{
    switch (script) {
    case FontScript::ChineseSimplified:
        return "zh-cn";
    case FontScript::ChineseTraditional:
        return "zh-tw";
    case FontScript::Japanese:
        return "ja";
    case FontScript::Korean:
        return "ko";
    case FontScript::Default:
        break;
    }
    return nullptr;
}

} // namespace

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    for (Face& f : faces_) FcCharSetDestroy(static_cast<FcCharSet*>(f.charset));
    if (started_) TTF_Quit();
    // Releases fontconfig's own caches; nothing of ours refers to them any more.
    if (started_ || failed_) FcFini();
}

bool FontLibrary::start()
{
    if (started_ || failed_) return started_;
    if (!FcInit()) {
        logLine("fonts: fontconfig did not start; labels draw nothing");
        failed_ = true;
        return false;
    }
    if (TTF_Init() != 0) {
        logLine("fonts: SDL_ttf did not start (%s); labels draw nothing", TTF_GetError());
        failed_ = true;
        return false;
    }
    started_ = true;
    if (faceCount("", FontScript::Default) == 0) {
        logLine("fonts: no scalable font is installed; labels draw nothing");
        failed_ = true;
    }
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
    if (!started_) return c;

    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    if (!pattern) return c;
    if (const char* lang = langOf(script))
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && c.faces.size() < kMaxChainFaces; ++i) {
            FcPattern* p = set->fonts[i];
            FcChar8* file = nullptr;
            int index = 0;
            FcBool scalable = FcFalse, color = FcFalse;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(p, FC_INDEX, 0, &index);
            FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
            FcPatternGetBool(p, FC_COLOR, 0, &color);
            // Bitmap and colour faces have fixed sizes that SDL_ttf cannot scale.
            if (!scalable || color) continue;
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            std::string path(reinterpret_cast<const char*>(file));
            auto fileKey = std::make_pair(path, index);
            auto have = faceByFile_.find(fileKey);
            int faceIndex;
            if (have != faceByFile_.end()) {
                faceIndex = have->second;
            } else {
                faceIndex = int(faces_.size());
                faces_.push_back(Face{path, index, FcCharSetCopy(charset)});
                faceByFile_[fileKey] = faceIndex;
            }
            bool dup = false;
            for (int f : c.faces) dup = dup || f == faceIndex;
            if (!dup) c.faces.push_back(faceIndex);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return c;
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) const
{
    return FcCharSetHasChar(static_cast<FcCharSet*>(faces_[size_t(face)].charset), codepoint);
}

} // namespace te
