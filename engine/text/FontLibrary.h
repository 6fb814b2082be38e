// The fonts labels draw with, with per-character fallback: the system's,
// found through fontconfig, on the desktop; the ones that ship with the page
// in a browser.
//
// For a family ("" = the system's sans-serif) and a language hint the library
// keeps an ordered list of faces (on the desktop the installed faces
// fontconfig prefers), and picks for each character the first face that has
// it. Opened faces are kept per pixel size. Main thread only.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace te {

// Which CJK glyph forms to prefer when a Han character appears: the same code
// point looks different in Chinese, Japanese and Korean fonts.
enum class FontScript { Default, ChineseSimplified, ChineseTraditional, Japanese, Korean };

class FontLibrary
{
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // False (and one log line) when fontconfig or SDL_ttf cannot start or no
    // usable font is installed; labels then draw nothing.
    bool available();

    // The face to draw `codepoint` with: an index into faces(family, script),
    // or -1 when no installed face has it (the caller draws the first face's
    // missing-glyph box).
    int faceFor(const std::string& family, FontScript script, uint32_t codepoint);
    // The opened face at a pixel size; null when it cannot be opened.
    TTF_Font* font(const std::string& family, FontScript script, int faceIndex, int pixelSize);
    size_t faceCount(const std::string& family, FontScript script);

private:
    FontLibrary() = default;
    // What fontconfig is asked for and what a shipped face file's name carries
    // for a script that prefers its own CJK forms; null for the default script.
    struct ScriptNames
    {
        const char* language;
        const char* fileTag;
    };
    static ScriptNames namesOf(FontScript script);
    struct Face
    {
        std::string file;
        int index = 0;
        // What answers hasGlyph, owned: an FcCharSet* on the desktop, a face
        // opened at a probe size in a browser.
        void* charset = nullptr;
    };
    struct Chain
    {
        std::vector<int> faces; // indices into faces_
        std::unordered_map<uint32_t, int> choice;
    };
    Chain& chain(const std::string& family, FontScript script);
    bool start();

    // Each host finds its faces its own way: fontconfig on the desktop, the
    // files that ship with the page in a browser.
    // Before SDL_ttf starts; false (and one log line) when faces cannot be looked for.
    bool startFinder();
    // Once SDL_ttf has started; false (and one log line) when no usable face is there.
    bool findFaces();
    // Lets go of what findFaces kept for the faces, before SDL_ttf stops.
    void releaseFaces();
    // The faces a family and script draw with, best first, into a new chain.
    void fillChain(Chain& c, const std::string& family, FontScript script);
    // Whether face (an index into faces_) has a glyph for the code point.
    bool hasGlyph(int face, uint32_t codepoint) const;

    bool started_ = false, failed_ = false;
    std::vector<Face> faces_;
    std::map<std::pair<std::string, int>, int> faceByFile_;
    std::map<std::pair<std::string, int>, Chain> chains_;
    std::map<std::pair<int, int>, TTF_Font*> open_; // (face, pixel size)
};

} // namespace te
