// Stored names come from the id alone; the base URL is an http(s) address or nothing.
#include "download/DownloadPaths.h"
#include "download/ContentUrl.h"

#include <gtest/gtest.h>

#include <climits>

using namespace download;

TEST(DownloadPaths, StoredPathsFromTheIdAlone)
{
    struct Case
    {
        int id;
        bool stored;
        const char* preview;
        const char* data;
    };
    const Case cases[] = {
        {1, true, "/w/download/thumbnail/1.png", "/w/download/data/1.zb"},
        {60001, true, "/w/download/thumbnail/60001.png", "/w/download/data/60001.zb"},
        {INT_MAX, true, "/w/download/thumbnail/2147483647.png", "/w/download/data/2147483647.zb"},
        {0, false, "", ""},
        {-1, false, "", ""},
        {INT_MIN, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string preview = "untouched", data = "untouched";
        EXPECT_EQ(StoredPicturePath(PictureFile::Preview, c.id, "/w/", preview), c.stored) << c.id;
        EXPECT_EQ(StoredPicturePath(PictureFile::Data, c.id, "/w/", data), c.stored) << c.id;
        EXPECT_EQ(preview, c.stored ? c.preview : "untouched") << c.id;
        EXPECT_EQ(data, c.stored ? c.data : "untouched") << c.id;
    }
    EXPECT_EQ(RelativePictureName(PictureFile::Preview, 7), "thumbnail/7.png");
    EXPECT_EQ(RelativePictureName(PictureFile::Data, 7), "data/7.zb");
    EXPECT_EQ(PictureServerPath(PictureFile::Preview, 7), "/images/7.png");
    EXPECT_EQ(PictureServerPath(PictureFile::Data, 7), "/images/7.zb");
}

TEST(DownloadPaths, ContentUrlIsHttpOrNothing)
{
    struct Case
    {
        const char* given;
        const char* used;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://cdn.example.org/tintabel//", "https://cdn.example.org/tintabel"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"", ""},
        {"ftp://example.org/", ""},
        {"file:///etc", ""},
        {"http://", ""},
        {"http:///", ""},
        {"http://a b/", ""},
        {"example.org", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseContentUrl(c.given), c.used) << c.given;
}
