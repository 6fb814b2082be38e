// The outcomes every host's HTTP client hands its caller; the browser's client
// has no test of its own in C++, so these hold for it here.
#include "engine/platform/HttpRules.h"

#include <gtest/gtest.h>

TEST(HttpRules, OnlyHttpAndHttpsInAnyCaseAreFetched)
{
    const struct
    {
        const char* url;
        bool fetched;
    } cases[] = {
        {"http://a/b", true}, {"HTTPS://a/b", true}, {"hTtP://a", true},
        {"https:/a", false},  {"ftp://a/b", false},  {"file:///x", false},
        {" http://a", false}, {"http", false},       {"", false},
    };
    for (const auto& c : cases) {
        te::HttpRequest request;
        request.url = c.url;
        request.tag = "t";
        te::HttpResponse r = te::httpResponseFor(request);
        EXPECT_EQ(r.error.empty(), c.fetched) << c.url;
        EXPECT_EQ(r.url, c.url);
        EXPECT_EQ(r.tag, "t");
        EXPECT_FALSE(r.succeeded) << c.url;
    }
}

TEST(HttpRules, AWholeResponseKeepsItsBodyABrokenOneNever)
{
    const struct
    {
        long code;
        bool whole;
        bool succeeded;
        const char* error;
    } cases[] = {
        {200, true, true, ""},
        {299, true, true, ""},
        {199, true, false, "status 199"},
        {300, true, false, "status 300"},
        {404, true, false, "status 404"},
        {200, false, false, "stalled: no data for too long"},
        {0, false, false, "no response"},
    };
    for (const auto& c : cases) {
        te::HttpResponse r;
        r.body = {1, 2, 3};
        if (c.whole)
            te::httpSettleWhole(r, c.code);
        else
            te::httpSettleBroken(r, c.code, c.error);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.succeeded, c.succeeded) << c.code;
        EXPECT_EQ(r.error, c.error) << c.code;
        EXPECT_EQ(r.body.size(), c.whole ? 3u : 0u) << c.code << " " << c.error;
    }
    te::HttpRequest request;
    request.maxBodyBytes = 1000;
    EXPECT_FALSE(te::httpBodyOverLimit(request, 1000));
    EXPECT_TRUE(te::httpBodyOverLimit(request, 1001));
    EXPECT_EQ(te::httpBodyTooLarge(request), "body larger than 1000 bytes");
}
