// The browser's faces, the fonts that ship with the page, without fontconfig:
// every face file in the fonts folder, in name order (the page names them so
// that the Latin face comes first and the CJK faces last). A CJK script puts
// the faces whose names carry its tag ("-sc", "-tc", "-jp", "-kr") before the
// others. Each face stays open at a probe size to answer hasGlyph.
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <filesystem>

namespace te {

namespace {

constexpr const char* kFontFolder = "/fonts";
// The size faces are opened at to ask which glyphs they have.
constexpr int kProbeSize = 16;

std::vector<std::string> fontFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kFontFolder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

bool FontLibrary::startFinder()
{
    return true;
}

bool FontLibrary::findFaces()
{
    for (const std::string& file : fontFiles()) {
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), kProbeSize, 0);
        if (!probe) {
            logLine("fonts: cannot open %s: %s", file.c_str(), TTF_GetError());
            continue;
        }
        faceByFile_[{file, 0}] = int(faces_.size());
        faces_.push_back(Face{file, 0, probe});
    }
    if (!faces_.empty()) return true;
    logLine("fonts: no font ships in %s; labels draw nothing", kFontFolder);
    return false;
}

void FontLibrary::releaseFaces()
{
    for (Face& f : faces_)
        if (f.charset) TTF_CloseFont(static_cast<TTF_Font*>(f.charset));
}

// One set of faces serves every family name: the page ships no others.
void FontLibrary::fillChain(Chain& c, const std::string&, FontScript script)
{
    const char* tag = namesOf(script).fileTag;
    std::vector<int> preferred, rest;
    for (int i = 0; i < int(faces_.size()); ++i) {
        std::string name = std::filesystem::path(faces_[i].file).stem().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        if (tag && name.find(tag) != std::string::npos)
            preferred.push_back(i);
        else
            rest.push_back(i);
    }
    // The Latin face stays first so digits and Latin letters look the same in every language.
    if (!rest.empty()) c.faces.push_back(rest.front());
    c.faces.insert(c.faces.end(), preferred.begin(), preferred.end());
    if (rest.size() > 1) c.faces.insert(c.faces.end(), rest.begin() + 1, rest.end());
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) const
{
    return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(faces_[size_t(face)].charset), codepoint);
}

} // namespace te
