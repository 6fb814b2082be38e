// The finished card's words in every language of the text table: each line of
// praise stays inside the card, clear of its rounded top, and each button's
// title clear of the button's rounded ends.
#include "PartStage.h"

#include "board/FinishCard.h"
#include "support/SourceTexts.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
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

struct TinyPicture
{
    TinyPicture()
    {
        picture.width = picture.height = 2;
        picture.palette = {0xdd2a2a, 0x2a52dd};
        picture.cells = {1, 2, 1, 2};
        plan.first = {1, 2, 1, 2};
    }
    picfile::PictureData picture;
    picfile::LapsePlan plan;
};

TEST(FinishCardPraise, EveryLineInEveryLanguageKeepsClearOfTheCardsTop)
{
    PartStage stage;
    const std::map<int, std::vector<std::string>> texts = testsupport::SourceTexts();
    const TinyPicture tiny;
    const picfile::PictureData& picture = tiny.picture;
    const picfile::LapsePlan& plan = tiny.plan;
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

TEST(FinishCardPraise, EveryButtonTitleInEveryLanguageKeepsClearOfTheButtonsEnds)
{
    PartStage stage;
    const std::map<int, std::vector<std::string>> texts = testsupport::SourceTexts();
    const TinyPicture tiny;
    for (int id : {10, 965, 966}) ASSERT_TRUE(texts.count(id)) << id;
    for (size_t language = 0; language < 10; ++language) {
        FinishCardDef def;
        def.window = te::Size(720, 1280);
        def.praise = "OK";
        def.shareText = texts.at(10)[language];
        def.nextText = texts.at(965)[language];
        def.closeText = texts.at(966)[language];
        def.offerNext = true;
        FinishCard* card = FinishCard::create(def, tiny.picture, tiny.plan);
        ASSERT_NE(card, nullptr);
        stage.scene->addChild(card);
        stage.session.step(1);
        std::set<float> sizes;
        for (const char* name : {"share", "next", "close"}) {
            auto* button = dynamic_cast<te::ui::Button*>(Find(card, name));
            ASSERT_NE(button, nullptr) << name;
            sizes.insert(button->getTitleRenderer()->getSystemFontSize());
            SCOPED_TRACE(button->getTitleText());
            const te::Rect title = WorldBox(*button->getTitleRenderer()), box = WorldBox(*button);
            // The rounded ends take 42 points each; a title wants air beside them.
            EXPECT_GE(title.getMinX(), box.getMinX() + 60);
            EXPECT_LE(title.getMaxX(), box.getMaxX() - 60);
        }
        EXPECT_EQ(sizes.size(), 1u) << "the three titles in one size";
        card->removeFromParent();
    }
}

} // namespace
