// Which picture the finished card offers next, over shelves of the
// catalogue's shape: by type in order, the photo pictures first for a photo.
#include "board/NextPicture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The picker gets the shelves, the finished picture and a question to ask about a candidate. The
// test answers that question itself, so no saved works or picture files are needed.
TEST(NextPicture, TheNextOpenOneOfItsShelfElseOfTheShelvesAfterNeverAFinishedOne)
{
    // Types 1 (ids 11..14), 2 (21, 22) and 3 (31), and two photo pictures.
    const std::vector<PictureShelf> catalogue = {{false, {11, 12, 13, 14}}, {false, {21, 22}}, {false, {31}}};
    std::vector<PictureShelf> withPhotos = catalogue;
    // The photo shelf goes in front of the types. A finished photo therefore moves on to the first
    // type once its own shelf is done.
    withPhotos.insert(withPhotos.begin(), PictureShelf{true, {2001, 2000}});
    const struct Case
    {
        const char* name;
        // A reference, so the rows share the two lists above. The temporary list of the last row
        // lives as long as the table, because the table is initialised with braces.
        const std::vector<PictureShelf>& shelves;
        int finished;
        bool photo;
        std::set<int> taken; // started or finished, or not here to open
        NextPick expected;
    } cases[] = {
        {"the next of its type", catalogue, 12, false, {}, {13, false}},
        {"started and finished ones are passed over", catalogue, 11, false, {12, 13}, {14, false}},
        {"its type done after it: the next type", catalogue, 13, false, {14}, {21, false}},
        {"the last of its type: the next type", catalogue, 14, false, {}, {21, false}},
        {"types with nothing open are passed over", catalogue, 14, false, {21, 22}, {31, false}},
        {"after the last type, round to the first", catalogue, 31, false, {}, {11, false}},
        {"round to the start of its own type", catalogue, 13, false, {14, 21, 22, 31}, {11, false}},
        {"everything taken: none", catalogue, 12, false, {11, 13, 14, 21, 22, 31}, {}},
        {"a picture on no shelf starts at the first", catalogue, 99, false, {11}, {12, false}},
        {"a photo: the next photo picture", withPhotos, 2001, true, {}, {2000, true}},
        {"the last photo: the first type", withPhotos, 2000, true, {}, {11, false}},
        {"the same id in the catalogue is not the photo", withPhotos, 2001, true, {2000, 11}, {12, false}},
        {"no shelves", {}, 12, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> asked;
        // Notes each id asked about and calls it open unless the row lists it as taken. The photo
        // flag is ignored, which works because the photo ids differ from the catalogue's.
        const NextPick got = PickNextPicture(c.shelves, c.finished, c.photo, [&](int id, bool) {
            asked.push_back(id);
            return !c.taken.count(id);
        });
        // A row that expects nothing compares with a default NextPick.
        EXPECT_EQ(got.id, c.expected.id);
        EXPECT_EQ(got.photo, c.expected.photo);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), c.finished), 0)
            << "the finished one is never offered";
        // A set drops repeats, so equal sizes mean no id came twice. This matters when the search
        // wraps round to its own shelf, as after 13 with 14, 21, 22 and 31 taken.
        EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), asked.size()) << "each asked about once";
    }
}

} // namespace
