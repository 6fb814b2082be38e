// The dialog registry with plain nodes standing in for the dialogs.
#include "shell/DialogRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::map<int, std::vector<int>> madeWith; // id → arguments its factory was given
std::vector<std::string> order;           // events and creations, as they happened
int customCloses = 0;

template <int Id> te::Node* makePlain(const ScreenHosts&, int argument)
{
    madeWith[Id].push_back(argument);
    order.push_back("create " + std::to_string(Id));
    return te::Node::create();
}

te::Node* makeNothing(const ScreenHosts&, int)
{
    return nullptr;
}

void closeByHand(te::Node* dialog)
{
    ++customCloses;
    dialog->removeFromParent();
}

const DialogRow kTable[] = {
    {5, makePlain<5>, nullptr, nullptr, nullptr},
    {6, makeNothing, nullptr, nullptr, nullptr},          // creation fails
    {7, makePlain<7>, nullptr, "ui:take_photo", nullptr}, // event once it exists
    {9, makePlain<9>, nullptr, nullptr, closeByHand},     // closes itself its own way
    {15, makePlain<15>, "ui:make_png", nullptr, nullptr}, // event before creation
    {16, nullptr, nullptr, nullptr, nullptr},             // not built yet
    {17, makePlain<17>, nullptr, nullptr, nullptr},
};

class DialogRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        madeWith.clear();
        order.clear();
        customCloses = 0;
        auto& director = te::Director::instance();
        director.reset();
        director.setRenderer(nullptr);
        scene = te::Scene::create();
        parent = te::Node::create();
        scene->addChild(parent);
        director.runWithScene(scene);
        frame();
    }
    void TearDown() override { te::Director::instance().reset(); }
    void frame() { te::Director::instance().mainLoop(1.0f / 60); }
    void show(int id, int argument)
    {
        registry.Show({}, parent, id, argument, [](const std::string& e) { order.push_back(e); });
    }

    DialogRegistry registry{kTable};
    te::Scene* scene = nullptr;
    te::Node* parent = nullptr;
};

TEST_F(DialogRegistryTest, OnePerIdAndTheFirstArgumentStays)
{
    show(17, 813);
    show(17, 999);
    EXPECT_EQ(madeWith[17], (std::vector<int>{813}));
    ASSERT_NE(registry.Get(17), nullptr);
    EXPECT_EQ(registry.Get(17)->getParent(), parent);
    EXPECT_EQ(registry.Get(17)->getLocalZOrder(), DialogRegistry::kDialogZOrder);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(DialogRegistryTest, IdsWithoutADialogAndFailedCreations)
{
    for (int id : {0, 2, 18, -1, 16, 6}) show(id, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(registry.AnyOpen());
    for (int id : {0, 2, 16, 6}) EXPECT_EQ(registry.Get(id), nullptr);
    registry.Close(6); // nothing open: nothing happens
}

TEST_F(DialogRegistryTest, EventsGoBeforeOrAfterCreation)
{
    show(15, 0);
    show(7, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"ui:make_png", "create 15", "create 7", "ui:take_photo"}));
    order.clear();
    show(15, 0); // already open: no second event
    EXPECT_TRUE(order.empty());
}

TEST_F(DialogRegistryTest, CloseErasesAtOnceAndTheNodeLeavesNextStep)
{
    show(7, 0);
    te::RefPtr<te::Node> old = registry.Get(7);
    registry.Close(7);
    EXPECT_EQ(registry.Get(7), nullptr); // during its removal step
    EXPECT_EQ(old->getParent(), parent); // still there until the actions run
    show(7, 0);                          // a fresh one, not the leaving one
    ASSERT_NE(registry.Get(7), nullptr);
    EXPECT_NE(registry.Get(7), old.get());
    frame();
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(madeWith[7].size(), 2u);
}

TEST_F(DialogRegistryTest, ItsOwnCloseAndRemovalBehindTheRegistrysBack)
{
    show(9, 0);
    registry.Close(9);
    EXPECT_EQ(customCloses, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    show(5, 60001);
    te::RefPtr<te::Node> dialog = registry.Get(5);
    dialog->removeFromParent(); // the dialog went without CloseUI
    EXPECT_EQ(registry.Get(5), nullptr);
    EXPECT_FALSE(registry.AnyOpen());
    show(5, 60002);
    EXPECT_EQ(madeWith[5], (std::vector<int>{60001, 60002}));
}

} // namespace
