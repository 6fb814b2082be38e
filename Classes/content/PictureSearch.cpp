#include "content/PictureSearch.h"

#include "content/SearchText.h"

#include <algorithm>
#include <cstdint>

namespace {

// Query words past this many add nothing a player would miss.
constexpr size_t kMaxWords = 16;

struct Word
{
    std::string_view text;
    std::string_view stem; // a start of text: text without its ending
    bool anywhere;         // Han, kana, Hangul: a substring, not a word start
};

// At a word's start: the word as typed starting a word of the text, or its
// stem with only an ending after it. One pass over the stem does both.
bool WordMatches(std::string_view folded, const Word& w, const searchtext::Endings& endings)
{
    if (w.anywhere) return folded.find(w.text) != std::string_view::npos;
    for (size_t at = folded.find(w.stem); at != std::string_view::npos; at = folded.find(w.stem, at + 1)) {
        if (at != 0 && folded[at - 1] != ' ') continue;
        if (w.stem.size() == w.text.size() || folded.compare(at, w.text.size(), w.text) == 0) return true;
        const size_t tail = at + w.stem.size();
        const size_t end = std::min(folded.find(' ', tail), folded.size());
        if (endings.IsEnding(folded.substr(tail, end - tail))) return true;
    }
    return false;
}

} // namespace

PictureSearch::PictureSearch(std::vector<Picture> pictures,
                             const std::unordered_map<int, std::string>& typeTitles,
                             std::string_view language)
    : endings_(language)
{
    std::unordered_map<int, int> typeIndex;
    pictures_.reserve(pictures.size());
    for (Picture& p : pictures) {
        auto [it, added] = typeIndex.emplace(p.typeId, int(types_.size()));
        if (added) {
            auto title = typeTitles.find(p.typeId);
            types_.push_back(title == typeTitles.end() ? std::string() : searchtext::Fold(title->second));
        }
        pictures_.push_back(Entry{p.imageId, it->second, searchtext::Fold(p.name)});
    }
}

std::vector<int> PictureSearch::Find(std::string_view query) const
{
    std::vector<int> out;
    Find(query, out);
    return out;
}

void PictureSearch::Find(std::string_view query, std::vector<int>& out) const
{
    out.clear();
    const std::string folded = searchtext::Fold(query);
    if (folded.empty()) return;
    std::vector<Word> words;
    for (size_t start = 0; start < folded.size() && words.size() < kMaxWords;) {
        size_t end = folded.find(' ', start);
        if (end == std::string::npos) end = folded.size();
        const std::string_view text(folded.data() + start, end - start);
        const bool cjk = searchtext::HasCjk(text);
        words.push_back(Word{text, cjk ? text : endings_.Strip(text), cjk});
        start = end + 1;
    }
    // Which words each type's title answers, once per query.
    const uint32_t all = (uint32_t(1) << words.size()) - 1;
    std::vector<uint32_t> typeWords(types_.size(), 0);
    for (size_t t = 0; t < types_.size(); ++t)
        for (size_t k = 0; k < words.size(); ++k)
            if (!types_[t].empty() && WordMatches(types_[t], words[k], endings_))
                typeWords[t] |= uint32_t(1) << k;

    std::vector<int> byName, byType;
    for (const Entry& e : pictures_) {
        uint32_t named = 0;
        for (size_t k = 0; k < words.size(); ++k)
            if (WordMatches(e.folded, words[k], endings_)) named |= uint32_t(1) << k;
        if (named == all) {
            // The name starting with the whole query comes first.
            if (e.folded.compare(0, folded.size(), folded) == 0)
                out.push_back(e.imageId);
            else
                byName.push_back(e.imageId);
        } else if ((named | typeWords[size_t(e.type)]) == all) {
            byType.push_back(e.imageId);
        }
    }
    out.insert(out.end(), byName.begin(), byName.end());
    out.insert(out.end(), byType.begin(), byType.end());
}
