// Finds catalogue pictures by what they show and by their type, in one
// language, as the player types.
//
// A query is folded (SearchText.h) and cut into words; a picture matches when
// every word matches its name or its type's title. A word in Han, kana or
// Hangul matches anywhere in the text (those scripts put no spaces between
// words); any other word matches the start of a word of it, or, without its
// ending, a word of it that differs only in its ending (searchtext::Endings
// of the search's language). Results come best
// first: the name starting with the whole query, then names holding every
// word, then pictures a word found by their type; catalogue order within each.
#pragma once

#include "content/SearchText.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PictureSearch
{
public:
    struct Picture
    {
        int imageId = 0;
        int typeId = 0;
        std::string name; // as shown; "" when the picture has none
    };

    // pictures in catalogue order; typeTitles by type id; language as the
    // name tables name it ("ru", "zh_Hans"; "" for none).
    PictureSearch(std::vector<Picture> pictures, const std::unordered_map<int, std::string>& typeTitles,
                  std::string_view language = "");
    PictureSearch() = default;

    // The ids the query finds, best first; none for a query with no letters.
    void Find(std::string_view query, std::vector<int>& out) const;
    std::vector<int> Find(std::string_view query) const;
    size_t size() const { return pictures_.size(); }

private:
    struct Entry
    {
        int imageId;
        int type; // index into types_
        std::string folded;
    };
    std::vector<Entry> pictures_;
    std::vector<std::string> types_; // folded titles
    searchtext::Endings endings_;
};
