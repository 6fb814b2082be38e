// The finished card's line of praise, every line in every language of the
// text table: it stays inside the card, clear of its rounded top.
#include "PartStage.h"

#include "board/FinishCard.h"
#include "content/zbUtil.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

te::Rect WorldBox(const te::Node& n)
{
    const te::Size s = n.getContentSize();
    return n.getNodeToWorldTransform().apply(te::Rect(0, 0, s.width, s.height));
}

te::Node* Find(te::Node* root, const std::string& name)
{
    if (root->getName() == name) return root;
    for (te::Node* child : root->getChildren())
        if (te::Node* found = Find(child, name)) return found;
    return nullptr;
}

TEST(FinishCardPraise, EveryLineInEveryLanguageKeepsClearOfTheCardsTop)
{
    PartStage stage;
    const std::string bytes =
        testsupport::ReadFile(std::filesystem::path(TINTABEL_SOURCE_DIR) / "assets/ui/texts/text_cnf.csv");
    std::vector<std::vector<std::string>> rows;
    zbUtil::ParseCsv(rows, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), '|');
    std::map<int, std::vector<std::string>> texts;
    for (const auto& row : rows)
        if (row.size() == 11) texts[std::atoi(row[0].c_str())] = {row.begin() + 1, row.end()};

    picfile::PictureData picture;
    picture.width = picture.height = 2;
    picture.palette = {0xdd2a2a, 0x2a52dd};
    picture.cells = {1, 2, 1, 2};
    picfile::LapsePlan plan;
    plan.first = {1, 2, 1, 2};
    for (int id = 960; id <= 964; ++id) {
        ASSERT_TRUE(texts.count(id)) << id;
        for (const std::string& praise : texts.at(id)) {
            SCOPED_TRACE(praise);
            FinishCardDef def;
            def.window = te::Size(720, 1280);
            def.praise = praise;
            def.shareText = def.nextText = def.closeText = "OK";
            FinishCard* card = FinishCard::create(def, picture, plan);
            ASSERT_NE(card, nullptr);
            stage.scene->addChild(card);
            stage.session.step(1);
            te::Node *line = Find(card, "praise"), *panel = Find(card, "panel");
            ASSERT_NE(line, nullptr);
            ASSERT_NE(panel, nullptr);
            const te::Rect lineBox = WorldBox(*line), panelBox = WorldBox(*panel);
            // The card's corners are rounded over its top 40 points.
            EXPECT_LE(lineBox.getMaxY(), panelBox.getMaxY() - 40);
            EXPECT_GE(lineBox.getMinX(), panelBox.getMinX());
            EXPECT_LE(lineBox.getMaxX(), panelBox.getMaxX());
            card->removeFromParent();
        }
    }
}

} // namespace
