#include "engine/platform/MessageBox.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, HandlerReceivesTextAndDefaultLogs)
{
    std::string got;
    te::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { got = title + "|" + text; });
    te::messageBox("Saved", "Tintabel");
    EXPECT_EQ(got, "Tintabel|Saved");

    std::string logged;
    te::setLogSink([&](const std::string& line) { logged += line; });
    te::setMessageBoxHandler(nullptr);
    te::messageBox("No network", "Oops");
    te::setLogSink(nullptr);
    EXPECT_NE(logged.find("Oops"), std::string::npos);
    EXPECT_NE(logged.find("No network"), std::string::npos);
    EXPECT_EQ(logged.back(), '\n');
}

} // namespace
