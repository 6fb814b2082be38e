// The home gallery's search through the real game, in English and in Chinese
// (scenarios/search.txt, search_chinese.txt) against the content server: what
// the grid shows for a typed query is the pictures it names, and the first
// result opens on the board.
#include "GalleryRun.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr int kTitleBar = 90, kCell = 320;

// Picture `index` of the results as the shot shows it (two columns, 40-point margin).
double Cell(const te::Image& shot, const te::Image& thumb, int index)
{
    const float x = 40 + (index % 2) * kCell + kCell / 2 - 4;
    const float y = kTitleBar + (index / 2) * kCell + kCell / 2 - 4;
    return Match(shot, thumb, x, y, std::min(290.0f / thumb.width, 290.0f / thumb.height));
}

TEST(SearchRun, TypedQueriesShowTheirPicturesAndTheFirstOpens)
{
    struct Case
    {
        const char* scenario;
        std::vector<std::pair<int, int>> cells; // result index → picture id (whole pictures only)
    };
    const Case cases[] = {
        {"search",
         {{0, 10001}, {2, 60066}, {3, 60067}}}, // "cat fa": cat face, its mirror half, the cat faces
        {"search_chinese", {{0, 10001}}},       // "猫脸"
    };
    ServedTree server(BuiltTree());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Sandbox box;
        std::vector<std::string> args = box.scenario(c.scenario);
        args.insert(args.end(), {"--content-url", server.url()});
        const RunResult r = box.game(args, 300);
        ASSERT_EQ(r.status, 0) << r.err;
        const te::Image shot = LoadImageFile(box.shots() / "search_results.png");
        for (const auto& [index, id] : c.cells) EXPECT_GT(Cell(shot, Thumbnail(box, id), index), 0.97) << id;
        EXPECT_EQ(Count(box.hostCalls(), "\"tjStartImage\",\"args\":[10001]"), 1);
    }
}

} // namespace
