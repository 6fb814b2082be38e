// --open-picture on a fresh folder, for a picture whose files only the
// content server has: fetched and opened, or, when it cannot be fetched, one
// clear line and status 1.
#include "GalleryRun.h"
#include "support/Loopback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

// A picture far down the catalogue (no tile in view asks for it) whose files are not in the pack.
int LastServerOnly(const Catalogue& c)
{
    for (auto type = c.types.rbegin(); type != c.types.rend(); ++type)
        for (auto id = type->pictures.rbegin(); id != type->pictures.rend(); ++id)
            if (!c.packagedPicture(*id)) return *id;
    return 0;
}

TEST(OpenPictureRun, APictureOnlyTheServerHasIsFetchedAndOpensOrTheRunSaysWhyNot)
{
    ServedTree server(BuiltTree());
    const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()) + "/";
    const struct
    {
        const char* name;
        std::string url; // empty: no content server
        int status;
        const char* said; // on stderr
    } cases[] = {
        {"served", server.url(), 0, ""},
        {"server gone", dead, 1, "could not be fetched from "},
        {"no server", "", 1, "is not here, and there is no content server to fetch it from"},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        if (id == 0) id = LastServerOnly(ReadCatalogue(box));
        ASSERT_NE(id, 0);
        // Long enough for the given-up case's three attempts (1 s and 3 s apart) after the
        // three seconds of the start screen.
        std::vector<std::string> args{"--headless", "--open-picture", std::to_string(id), "--script",
                                      box.writeScript("wait.txt", "wait 8\n").string()};
        if (!c.url.empty()) args.insert(args.end(), {"--content-url", c.url});
        RunResult r = box.game(args, 60);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string started = "\"method\":\"tjStartImage\",\"args\":[" + std::to_string(id) + "]";
        int opened = 0;
        for (const std::string& call : box.hostCalls()) opened += call.find(started) != std::string::npos;
        EXPECT_EQ(opened, c.status == 0 ? 1 : 0);
        const std::string line = "tintabel: picture " + std::to_string(id) + " ";
        if (c.status == 0) {
            EXPECT_EQ(r.err.find(line), std::string::npos) << r.err;
            EXPECT_TRUE(fs::exists(box.writable() / "download/data" / (std::to_string(id) + ".zb")));
        } else {
            EXPECT_NE(r.err.find(line + c.said), std::string::npos) << r.err;
        }
    }
}

} // namespace
