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

// The override takes every message but the system box's; cleared, the backend has them again.
TEST(MessageBox, OverrideTakesMessagesButNotTheSystemBox)
{
    std::vector<std::string> backend, drawn;
    te::setMessageBoxHandler([&](const std::string& text, const std::string&) { backend.push_back(text); });
    te::setMessageBoxOverride([&](const std::string& text, const std::string&) { drawn.push_back(text); });
    te::messageBox("a", "");
    te::systemMessageBox("b", "");
    te::setMessageBoxOverride(nullptr);
    te::messageBox("c", "");
    te::setMessageBoxHandler(nullptr);
    EXPECT_EQ(drawn, std::vector<std::string>{"a"});
    EXPECT_EQ(backend, (std::vector<std::string>{"b", "c"}));
}

} // namespace
