// The share screen: the exported picture pixel by pixel, sharing from the
// board, the screen's lifetime and its way out.
#include "GameStage.h"

#include "board/DrawPanel.h"
#include "content/GameConfig.h"
#include "dialogs/DialogIds.h"
#include "dialogs/NoticeUI.h"
#include "dialogs/ShareExport.h"
#include "dialogs/ShareUI.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "shell/Game.h"
#include "tests/picture/GifFrames.h"

#include <chrono>
#include <filesystem>
#include <thread>

using gamestage::GameStage;
namespace fs = std::filesystem;

namespace {

constexpr int kPicture = 60001;

class ShareExport : public GameStage
{
};

TEST_F(ShareExport, EveryPicturePixelIsAnExactBlockOnAnRgbPng)
{
    struct Case
    {
        int w, h, f;
    } cases[] = {{50, 40, 20}, {48, 48, 20}, {300, 300, 3}, {7, 3, 142}, {1024, 10, 1}, {1000, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(ShareScale(c.w, c.h), c.f);
        std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const size_t p = i / 4;
            rgba[i] = uint8_t(p * 37), rgba[i + 1] = uint8_t(p * 11 + 5), rgba[i + 2] = uint8_t(p / 3);
            rgba[i + 3] = 255;
        }
        te::RefPtr<te::Texture> texture(te::Texture::createFromRGBA(rgba.data(), c.w, c.h));
        te::RefPtr<te::RenderTarget> target(RenderSharePicture(texture.get()));
        ASSERT_NE(target.get(), nullptr);
        ASSERT_TRUE(target->saveToFile("export.png", false, nullptr));
        const std::vector<uint8_t> png = file("export.png");
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], 2) << "colour type RGB";
        te::Image out;
        ASSERT_TRUE(te::loadPngFile((writable / "export.png").string(), out));
        ASSERT_EQ(out.width, c.w * c.f);
        ASSERT_EQ(out.height, c.h * c.f);
        int wrong = 0;
        for (int y = 0; y < out.height && wrong < 5; ++y)
            for (int x = 0; x < out.width && wrong < 5; ++x) {
                const uint8_t* got = &out.rgba[(size_t(y) * out.width + x) * 4];
                const uint8_t* want = &rgba[(size_t(y / c.f) * c.w + x / c.f) * 4];
                if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got[0]) << "," << int(got[1])
                                  << "," << int(got[2]) << " for " << int(want[0]) << "," << int(want[1])
                                  << "," << int(want[2]);
                    ++wrong;
                }
            }
    }
}

class ShareFromBoard : public GameStage
{
protected:
    ShareUI* openOnBoard()
    {
        game->ShowDrawPanel(kPicture, false);
        seconds(0.6f);
        // A stroke, so the share writes a works image.
        session->script().drag(te::Vec2(300, 400), te::Vec2(340, 400), 0.3f);
        session->runScript();
        tap("board/top/share");
        frames(2);
        return dynamic_cast<ShareUI*>(find("share_ui"));
    }
    int shares() const
    {
        int n = 0;
        for (const std::string& c : bridge.calls) n += c.rfind("ShareImage ", 0) == 0;
        return n;
    }
};

TEST_F(ShareFromBoard, TwoTapsShareOneFileTwiceTheWorksImageBlownUp)
{
    ShareUI* share = openOnBoard();
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->GetPicture(), nullptr);
    EXPECT_EQ(share->getParent(), static_cast<te::Node*>(game->GetDrawPanel()));
    EXPECT_EQ(bridge.count("tjEvent ui:share:draw"), 1);
    tap("share_ui/share");
    share->OnBtnShare(); // while the file is being written: nothing
    frames(3);
    tap("share_ui/share"); // the same file again
    frames(3);
    const std::string path = (writable / "share_tmp.png").string();
    EXPECT_EQ(bridge.count("ShareImage " + path), 2);
    EXPECT_EQ(shares(), 2);
    EXPECT_EQ(bridge.count("tjEvent button:share"), 1);

    te::Image works, shared;
    ASSERT_TRUE(te::loadPngFile((writable / "myworks/myimage/60001.png").string(), works));
    ASSERT_TRUE(te::loadPngFile(path, shared));
    const int f = ShareScale(works.width, works.height);
    ASSERT_EQ(shared.width, works.width * f);
    ASSERT_EQ(shared.height, works.height * f);
    bool same = true;
    for (int y = 0; y < shared.height && same; ++y)
        for (int x = 0; x < shared.width && same; ++x)
            for (int k = 0; k < 3; ++k)
                same = same && shared.rgba[(size_t(y) * shared.width + x) * 4 + k] ==
                                   works.rgba[(size_t(y / f) * works.width + x / f) * 4 + k];
    EXPECT_TRUE(same);

    backKey();
    frames(2);
    EXPECT_EQ(find("share_ui"), nullptr);
    EXPECT_NE(game->GetDrawPanel(), nullptr);
}

TEST_F(ShareFromBoard, ClosedOrFreedWhileRenderingItNeverShares)
{
    for (bool freeIt : {false, true}) {
        SCOPED_TRACE(freeIt ? "freed" : "closed");
        bridge.calls.clear();
        ShareUI* share = openOnBoard();
        ASSERT_NE(share, nullptr);
        share->OnBtnShare();
        // In the same frame as the tap, before the file is reported written.
        if (freeIt)
            share->removeFromParent();
        else
            share->Close(); // what its back key and back button do
        frames(4);
        EXPECT_EQ(shares(), 0);
        EXPECT_EQ(find("share_ui"), nullptr);
        game->CloseDrawPanel(kPicture, false, false);
        seconds(0.5f);
    }
}

TEST_F(ShareFromBoard, AFailedWriteSharesNothingAndALaterTapTriesAgain)
{
    ShareUI* share = openOnBoard();
    ASSERT_NE(share, nullptr);
    // A folder in the way of the file: the rename cannot land.
    fs::create_directories(writable / "share_tmp.png" / "in_the_way");
    tap("share_ui/share");
    frames(3);
    EXPECT_EQ(shares(), 0);
    EXPECT_FALSE(share->IsSaving());
    fs::remove_all(writable / "share_tmp.png");
    tap("share_ui/share");
    frames(3);
    EXPECT_EQ(shares(), 1);
}

// Frames until the time-lapse is no longer rendering (the worker needs real time).
bool WaitForLapse(GameStage& stage, ShareUI* share)
{
    for (int i = 0; i < 500 && share->IsRenderingLapse(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stage.frames(1);
    }
    return !share->IsRenderingLapse();
}

TEST_F(ShareFromBoard, TheTimeLapseRendersOnceSharesAGifAndEndsAtTheWorksImage)
{
    {
        // No time-lapse file yet: no button.
        ShareUI* bare = ShareUI::create(game);
        bare->SetShareImage(kPicture, false, false);
        EXPECT_EQ(bare->getChildByName("lapse"), nullptr);
    }
    ShareUI* share = openOnBoard();
    ASSERT_NE(share, nullptr);
    ASSERT_NE(find("share_ui/lapse"), nullptr);
    tap("share_ui/lapse");
    share->OnBtnLapse(); // while rendering: nothing
    ASSERT_TRUE(WaitForLapse(*this, share));
    frames(1);
    const std::string path = (writable / ShareUI::kLapseFile).string();
    EXPECT_EQ(bridge.count("ShareImage " + path), 1);
    EXPECT_EQ(shares(), 1);
    tap("share_ui/lapse"); // the same file again
    EXPECT_EQ(bridge.count("ShareImage " + path), 2);

    te::Image works;
    ASSERT_TRUE(te::loadPngFile((writable / "myworks/myimage/60001.png").string(), works));
    const DecodedGif gif = DecodeGifFile(path);
    ASSERT_TRUE(gif.ok);
    ASSERT_FALSE(gif.frames.empty()); // the stroke may leave only wrong fills, which look unfilled
    const int s = gif.width / works.width;
    ASSERT_GE(s, 1);
    EXPECT_EQ(gif.height, works.height * s);
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < works.rgba.size(); i += 4)
        rgb.insert(rgb.end(), &works.rgba[i], &works.rgba[i + 3]);
    EXPECT_EQ(gif.frames.back().rgb, ScaleRgb(rgb, works.width, works.height, s));
}

TEST_F(ShareFromBoard, ATimeLapseThatCannotBeWrittenSharesNothing)
{
    ShareUI* share = openOnBoard();
    ASSERT_NE(share, nullptr);
    fs::create_directories(writable / ShareUI::kLapseFile / "in_the_way");
    tap("share_ui/lapse");
    ASSERT_TRUE(WaitForLapse(*this, share));
    frames(1);
    EXPECT_EQ(shares(), 0);
    // The player is told in a notice over the share screen.
    auto* notice = dynamic_cast<NoticeUI*>(find(NoticeUI::kName));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Text(), GameConfig::GetInstance()->GetText(ShareUI::kLapseFailedTextId));
    EXPECT_TRUE(share->GetLapsePath().empty());
}

class ShareById : public GameStage
{
};

TEST_F(ShareById, AScreenTheRegistryDidNotOpenClosesOnlyItself)
{
    // The editor's screen (an id with no picture: an empty page, share does nothing).
    game->ShowUI(UI_SHARE, 3999);
    te::Node* registered = game->GetUI(UI_SHARE);
    ASSERT_NE(registered, nullptr);
    ShareUI* other = ShareUI::create(game);
    // Held, so its parent can still be read once it has left the scene.
    const te::RefPtr<ShareUI> keep(other);
    other->SetShareImage(3999, false, true);
    game->addChild(other, 30);
    frames(2);
    tap("share_ui/share");
    frames(2);
    EXPECT_TRUE(bridge.calls.empty() || bridge.count("tjEvent button:share") == 0);

    backKey();
    frames(2);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(game->GetUI(UI_SHARE), registered);
    backKey();
    frames(2);
    EXPECT_EQ(game->GetUI(UI_SHARE), nullptr);
    // Closed, it can be opened again.
    game->ShowUI(UI_SHARE, 3999);
    EXPECT_NE(game->GetUI(UI_SHARE), nullptr);
}

} // namespace
