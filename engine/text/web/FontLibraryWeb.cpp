// The fonts that ship with the page, without fontconfig: every face file in
// the fonts folder, in name order (the page names them so that the Latin face
// comes first and the CJK faces last), and for each character the first face
// that has a glyph for it. A CJK script puts the faces whose names carry its
// tag ("-sc", "-tc", "-jp", "-kr") before the others.
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <filesystem>

namespace te {

namespace {

constexpr const char* kFontFolder = "/fonts";
// The size faces are opened at to ask which glyphs they have.
constexpr int kProbeSize = 16;

const char* tagOf(FontScript script)
{
    switch (script) {
    case FontScript::ChineseSimplified:
        return "-sc";
    case FontScript::ChineseTraditional:
        return "-tc";
    case FontScript::Japanese:
        return "-jp";
    case FontScript::Korean:
        return "-kr";
    case FontScript::Default:
        break;
    }
    return nullptr;
}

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

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    for (Face& f : faces_)
        if (f.charset) TTF_CloseFont(static_cast<TTF_Font*>(f.charset));
    if (started_) TTF_Quit();
}

bool FontLibrary::start()
{
    if (started_ || failed_) return started_;
    if (TTF_Init() != 0) {
        logLine("fonts: SDL_ttf did not start (%s); labels draw nothing", TTF_GetError());
        failed_ = true;
        return false;
    }
    started_ = true;
    for (const std::string& file : fontFiles()) {
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), kProbeSize, 0);
        if (!probe) {
            logLine("fonts: cannot open %s: %s", file.c_str(), TTF_GetError());
            continue;
        }
        faceByFile_[{file, 0}] = int(faces_.size());
        faces_.push_back(Face{file, 0, probe});
    }
    if (faces_.empty()) {
        logLine("fonts: no font ships in %s; labels draw nothing", kFontFolder);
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
    // One set of faces serves every family name: the page ships no others.
    auto key = std::make_pair(std::string(), int(script));
    auto found = chains_.find(key);
    if (found != chains_.end()) return found->second;
    Chain& c = chains_[key];
    if (!started_) return c;
    const char* tag = tagOf(script);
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
    return c;
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) const
{
    return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(faces_[size_t(face)].charset), codepoint);
}

} // namespace te
