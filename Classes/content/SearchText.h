// Text as search compares it: a query and a picture's name fold the same
// way, so a player need not hit the case or the accents, nor choose between
// katakana and hiragana.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace searchtext {

// Lower case; Latin letters without their accents (ß as "ss", æ as "ae", …),
// Cyrillic ё as е; full-width ASCII as ASCII; katakana as hiragana. Every run
// of spaces, punctuation and symbols becomes one space, with none at either
// end; bytes that are not UTF-8 are dropped.
std::string Fold(std::string_view utf8);

// The common noun and adjective endings (case, plural) of one language, as
// Fold writes them: "ru", "de", "fr", "es", "pt" and "en" have some, other
// languages none. They let a player's "кошка" find "кошки" and "chats" find
// "chat" without finding every word that merely starts alike.
class Endings
{
public:
    explicit Endings(std::string_view language = "");
    // The word without its longest ending that leaves at least three
    // letters; the word itself when it has none.
    std::string_view Strip(std::string_view word) const;
    // Whether what follows a stem in a word is one of the endings (or nothing).
    bool IsEnding(std::string_view tail) const;

private:
    std::span<const std::string_view> list_;
};

// Scripts written without spaces between words: Han, kana and Hangul. A
// query word in them is looked for anywhere in a name, not only at a word's start.
bool IsCjk(uint32_t codePoint);
bool HasCjk(std::string_view utf8);

// The next code point of well-formed UTF-8 at text[i], advancing i; a byte
// that starts no whole sequence is skipped and answers U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i);
// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, uint32_t codePoint);

} // namespace searchtext
