// A dialog opened through the registry closes through it: the entry goes at
// once and the node is removed once, by the registry, never also by itself.
#include "DialogStage.h"

#include "shell/DialogRegistry.h"

namespace dialogtest {
namespace {

int customCloses = 0;
int okActions = 0;

te::Node* makeDialog(const ScreenHosts&, int)
{
    CountingDialog* dialog = CountingDialog::create({});
    te::ui::Button* ok = te::ui::Button::create();
    ok->setContentSize(te::Size(200, 100));
    ok->setPosition(te::Vec2(360, 640));
    dialog->addChild(ok, 1, "btn_close");
    dialog->BindClose(ok, [] { ++okActions; });
    return dialog;
}

// Closes its own way, as the rating prompt plays its exit.
void closeByHand(te::Node* dialog)
{
    ++customCloses;
    dialog->removeFromParent();
}

const DialogRow kTable[] = {
    {UI_DRAW_CONFIRM, makeDialog, nullptr, nullptr, nullptr},
    {UI_PRAISE, makeDialog, nullptr, nullptr, closeByHand},
};

class RegistryCloseTest : public DialogStage
{
protected:
    void SetUp() override
    {
        DialogStage::SetUp();
        customCloses = okActions = 0;
    }
    CountingDialog* show(int id)
    {
        registry.Show({}, parent, id, 0, {});
        return dynamic_cast<CountingDialog*>(registry.Get(id));
    }

    DialogRegistry registry{kTable};
};

TEST_F(RegistryCloseTest, ItsOwnCloseGoesThroughTheRegistryOnce)
{
    for (int id : {UI_DRAW_CONFIRM, UI_PRAISE}) {
        SCOPED_TRACE(id);
        okActions = customCloses = 0;
        te::RefPtr<CountingDialog> dialog = show(id);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->ClosesThroughRegistry());
        frame();
        te::Vec2 close = over(button(dialog.get(), "btn_close"));
        tap(1, close);
        tap(1, close);
        backKey(); // a closing dialog answers no key either
        frame();
        frame();
        EXPECT_EQ(okActions, 1);
        EXPECT_EQ(registry.Get(id), nullptr);
        EXPECT_EQ(dialog->leaves, 0) << "the registry removed it, so it did not remove itself";
        EXPECT_EQ(dialog->exits, 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(customCloses, id == UI_PRAISE ? 1 : 0);
        EXPECT_EQ(gameBackKeys, 1);
        gameBackKeys = 0;
    }
}

TEST_F(RegistryCloseTest, TheEntryGoesAtOnceAndTheNodeOnTheNextStep)
{
    te::RefPtr<CountingDialog> dialog = show(UI_DRAW_CONFIRM);
    dialog->Close();
    EXPECT_EQ(registry.Get(UI_DRAW_CONFIRM), nullptr);
    EXPECT_EQ(dialog->getParent(), parent);
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 1u) << "one remove-self, the registry's";
    frame();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->exits, 1);
}

TEST_F(RegistryCloseTest, ClosedFromOutsideItTakesNoTapsAndNeverClosesItsSuccessor)
{
    te::RefPtr<CountingDialog> first = show(UI_DRAW_CONFIRM);
    frame();
    registry.Close(UI_DRAW_CONFIRM); // CloseUI from elsewhere
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(first->ClosesThroughRegistry());
    te::RefPtr<CountingDialog> second = show(UI_DRAW_CONFIRM);
    ASSERT_NE(second, first);
    first->Close(); // late: must not reach the registry
    backKey();      // the new dialog is on top and closes
    frame();
    frame();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->leaves, 0);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(registry.Get(UI_DRAW_CONFIRM), nullptr);
    EXPECT_EQ(okActions, 0);

    // Gone behind the registry's back: the entry is dropped and the dialog
    // closes by itself if asked.
    te::RefPtr<CountingDialog> third = show(UI_DRAW_CONFIRM);
    third->removeFromParent();
    EXPECT_EQ(registry.Get(UI_DRAW_CONFIRM), nullptr);
    EXPECT_FALSE(third->ClosesThroughRegistry());
    te::RefPtr<CountingDialog> fourth = show(UI_DRAW_CONFIRM);
    third->Close();
    EXPECT_EQ(registry.Get(UI_DRAW_CONFIRM), fourth.get());
}

TEST_F(RegistryCloseTest, ADialogOpenedWithoutTheRegistryRemovesItself)
{
    te::RefPtr<CountingDialog> dialog = openDialog({});
    EXPECT_FALSE(dialog->ClosesThroughRegistry());
    dialog->Close();
    EXPECT_EQ(dialog->leaves, 1);
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST(RegistryLifetime, ARegistryThatGoesCutsTheWayBack)
{
    te::Director::instance().reset();
    te::RefPtr<te::Node> parent = te::Node::create();
    te::RefPtr<CountingDialog> dialog;
    {
        DialogRegistry registry{kTable};
        registry.Show({}, parent.get(), UI_DRAW_CONFIRM, 0, {});
        dialog = dynamic_cast<CountingDialog*>(registry.Get(UI_DRAW_CONFIRM));
        ASSERT_TRUE(dialog);
    }
    EXPECT_FALSE(dialog->ClosesThroughRegistry());
    dialog->Close(); // removes itself instead of calling a dead registry
    EXPECT_EQ(dialog->leaves, 1);
    te::Director::instance().reset();
}

} // namespace
} // namespace dialogtest
