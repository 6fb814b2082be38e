// The tutorial's descriptions in every language of the text table, laid out
// as the guide layouts draw them: each fits its box, none is cut, none leaves
// a scrap of a line behind, and the last page's keeps clear of its OK.
#include "engine/backend/Application.h"
#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"
#include "support/SourceTexts.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const rapidjson::Value* Named(const rapidjson::Value& node, const char* name)
{
    if (node.HasMember("name") && std::string(node["name"].GetString()) == name) return &node;
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            if (const rapidjson::Value* found = Named(child, name)) return found;
    return nullptr;
}

TEST(GuideText, EveryDescriptionFitsItsBoxInEveryLanguage)
{
    te::HeadlessSession session;
    const fs::path source = TINTABEL_SOURCE_DIR;
    const std::map<int, std::vector<std::string>> texts = testsupport::SourceTexts();
    // Page k describes with text 602 + 2k; the zoom page names the mouse wheel with 941 on a computer.
    const struct
    {
        int page, text;
    } cases[] = {{1, 602}, {2, 604}, {2, 941}, {3, 606}, {4, 608}};
    for (const auto& c : cases) {
        rapidjson::Document layout;
        layout.Parse(Slurp(source / ("assets/ui/layouts/guide" + std::to_string(c.page) + ".json")).c_str());
        ASSERT_FALSE(layout.HasParseError()) << c.page;
        const rapidjson::Value* desc = Named(layout.HasMember("root") ? layout["root"] : layout, "desc");
        ASSERT_NE(desc, nullptr) << c.page;
        const float size = (*desc)["fontSize"].GetFloat();
        const float width = (*desc)["dimensions"][0].GetFloat(), height = (*desc)["dimensions"][1].GetFloat();
        ASSERT_TRUE(texts.count(c.text)) << c.text;
        // The box holds as many lines as fit it, give or take the last line's descent.
        te::RefPtr<te::Label> one = te::Label::createWithSystemFont("Ag", "", size);
        const float line = one->getContentSize().height;
        const long room = std::lround(height / line);
        // The last page's OK: its top, from the page's centre as the text's position is.
        const rapidjson::Value* ok = Named(layout.HasMember("root") ? layout["root"] : layout, "btn_ok");
        const float okTop = ok ? (*ok)["position"][1].GetFloat() + (*ok)["size"][1].GetFloat() / 2 : 0;
        for (const std::string& text : texts.at(c.text)) {
            te::RefPtr<te::Label> label = te::Label::createWithSystemFont(text, "", size, te::Size(width, 0));
            ASSERT_NE(label.get(), nullptr);
            const float tall = label->getContentSize().height;
            EXPECT_LE(std::lround(tall / line), room) << "page " << c.page << ": " << text;
            te::TextStyle style;
            style.fontSize = size;
            style.dimensions = te::Size(width, 0);
            const te::TextLayout laid = te::layoutText(text, style);
            ASSERT_FALSE(laid.lines.empty()) << text;
            // Two characters alone on a last line ("う。") read as a slip.
            if (laid.lines.size() > 1) {
                const te::TextLine& last = laid.lines.back();
                EXPECT_GT(last.end - last.begin, 2u) << "page " << c.page << ": " << text;
            }
            // Centred in its box: its lines' bottom over OK, with room to breathe.
            if (ok) {
                EXPECT_GE((*desc)["position"][1].GetFloat() - tall / 2 - okTop, 16)
                    << "page " << c.page << ": " << text;
            }
        }
    }
}

} // namespace
