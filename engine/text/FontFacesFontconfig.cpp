// The desktop's faces: the installed fonts fontconfig prefers for a family
// and a language, each face's character set kept to answer hasGlyph.
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <fontconfig/fontconfig.h>

namespace te {

namespace {

// Enough faces to reach every script the system has, without opening hundreds.
constexpr size_t kMaxChainFaces = 48;

} // namespace

bool FontLibrary::startFinder()
{
    if (FcInit()) return true;
    logLine("fonts: fontconfig did not start; labels draw nothing");
    return false;
}

bool FontLibrary::findFaces()
{
    if (faceCount("", FontScript::Default) > 0) return true;
    logLine("fonts: no scalable font is installed; labels draw nothing");
    return false;
}

void FontLibrary::releaseFaces()
{
    for (Face& f : faces_) FcCharSetDestroy(static_cast<FcCharSet*>(f.charset));
    // Releases fontconfig's own caches; nothing of ours refers to them any more.
    if (started_ || failed_) FcFini();
}

void FontLibrary::fillChain(Chain& c, const std::string& family, FontScript script)
{
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    if (!pattern) return;
    if (const char* lang = namesOf(script).language)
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
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) const
{
    return FcCharSetHasChar(static_cast<FcCharSet*>(faces_[size_t(face)].charset), codepoint);
}

} // namespace te
