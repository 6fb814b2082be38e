#include "content/SearchText.h"

namespace searchtext {
namespace {

// U+00C0 … U+017F: the letter each folds to; '?' marks a two-letter fold
// (TwoLetters), '*' a symbol (× and ÷).
constexpr std::string_view kLatin =
    "aaaaaa?ceeeeiiiidnooooo*ouuuuy??aaaaaa?ceeeeiiiidnooooo*ouuuuy?y"
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii??jjkkkllllllllllnnnnnnnnnoooooo??"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kLatin.size() == 0x180 - 0xC0);

const char* TwoLetters(uint32_t cp)
{
    switch (cp) {
    case 0xC6:
    case 0xE6:
        return "ae";
    case 0xDE:
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    case 0x132:
    case 0x133:
        return "ij";
    default:
        return "oe"; // Œ œ
    }
}

// Spaces, punctuation and symbols of the scripts the names are written in,
// and the joiners and selectors that come with emoji.
bool IsSeparator(uint32_t cp)
{
    if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
    return (cp >= 0x80 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) ||
           (cp >= 0x3000 && cp <= 0x303F) || cp == 0x30FB || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0xFE30 && cp <= 0xFE6F) || cp == 0xFEFF || (cp >= 0xFF01 && cp <= 0xFF0F) ||
           (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65);
}

// Endings as Fold writes them (ё as е, no accents), longest first in each
// language: the names are short and mostly nouns.
constexpr std::string_view kRussian[] = {"ями", "ами", "ого", "его", "ому", "ему", "ыми", "ими", "ой", "ей",
                                         "ий",  "ый",  "ая",  "яя",  "ое",  "ее",  "ые",  "ие",  "ую", "юю",
                                         "ом",  "ем",  "ам",  "ям",  "ах",  "ях",  "ов",  "ев",  "а",  "я",
                                         "ы",   "и",   "у",   "ю",   "о",   "е",   "ь",   "й"};
constexpr std::string_view kGerman[] = {"en", "er", "es", "e", "n", "s"};
// "al" and "aux" both: cheval, chevaux.
constexpr std::string_view kFrench[] = {"aux", "al", "s", "x"};
constexpr std::string_view kSpanish[] = {"es", "s"};
// "ao" for the -ão nouns, whose plurals end in -ões or -ães.
constexpr std::string_view kPortuguese[] = {"oes", "aes", "ao", "es", "s"};
constexpr std::string_view kEnglish[] = {"es", "s"};
struct LanguageEndings
{
    std::string_view language;
    std::span<const std::string_view> endings;
};
constexpr LanguageEndings kEndings[] = {{"ru", kRussian}, {"de", kGerman},     {"fr", kFrench},
                                        {"es", kSpanish}, {"pt", kPortuguese}, {"en", kEnglish}};
constexpr size_t kMinStemLetters = 3;

size_t Letters(std::string_view utf8)
{
    size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

Endings::Endings(std::string_view language)
{
    for (const LanguageEndings& table : kEndings)
        if (table.language == language) list_ = table.endings;
}

std::string_view Endings::Strip(std::string_view word) const
{
    for (std::string_view ending : list_)
        if (word.size() > ending.size() && word.ends_with(ending)) {
            const std::string_view stem = word.substr(0, word.size() - ending.size());
            if (Letters(stem) >= kMinStemLetters) return stem;
        }
    return word;
}

bool Endings::IsEnding(std::string_view tail) const
{
    if (tail.empty()) return true;
    for (std::string_view ending : list_)
        if (tail == ending) return true;
    return false;
}

uint32_t NextCodePoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t n = 0;
    uint32_t cp = 0, least = 0;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F, least = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F, least = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07, least = 0x10000;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsCjk(uint32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3040 && cp <= 0x30FF) ||
           (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF66 && cp <= 0xFF9F) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool HasCjk(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
        if (IsCjk(NextCodePoint(text, i))) return true;
    return false;
}

std::string Fold(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool gap = false; // a separator since the last letter written
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodePoint(text, i);
        if (cp == 0xFFFD) continue;
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0; // full-width ASCII
        if (IsSeparator(cp)) {
            gap = true;
            continue;
        }
        // Marks that combine with the letter before them (a decomposed accent).
        if (cp >= 0x300 && cp <= 0x36F) continue;
        if (gap && !out.empty()) out += ' ';
        gap = false;
        if (cp >= 'A' && cp <= 'Z') {
            out += char(cp + 32);
        } else if (cp < 0x80) {
            out += char(cp);
        } else if (cp >= 0xC0 && cp < 0x180) {
            const char c = kLatin[cp - 0xC0];
            out += c == '?' ? TwoLetters(cp) : std::string(1, c);
        } else if (cp >= 0x410 && cp <= 0x42F) {
            AppendUtf8(out, cp + 0x20);
        } else if (cp == 0x401 || cp == 0x451) {
            AppendUtf8(out, 0x435); // ё as е
        } else if (cp >= 0x400 && cp <= 0x40F) {
            AppendUtf8(out, cp + 0x50);
        } else if (cp >= 0x30A1 && cp <= 0x30F6) {
            AppendUtf8(out, cp - 0x60); // katakana as hiragana
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

} // namespace searchtext
