#include "dialogs/ShareUI.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "dialogs/HostServices.h"
#include "dialogs/ShareExport.h"
#include "dialogs/WindowBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "picture/LapseFile.h"
#include "picture/LapseGif.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {
constexpr int kShareTextId = 10;
constexpr float kPictureBox = 600;
constexpr float kPictureY = 50, kShareY = -450, kLapseY = -550;
} // namespace

ShareUI* ShareUI::create(HostServices* host)
{
    return te::createAutoreleased<ShareUI>(host);
}

ShareUI::~ShareUI()
{
    if (self_) *self_ = nullptr;
}

bool ShareUI::init(HostServices* host)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::WhitePage;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    host_ = host;
    self_ = std::make_shared<ShareUI*>(this);
    setName("share_ui");

    const WindowBox box = VisibleWindow();
    setPosition(box.centre());
    const float halfW = box.size.width * 0.5f, halfH = box.size.height * 0.5f;

    if (auto* back = te::ui::Button::create("res/ui2_btn_back.png")) {
        back->setName("back");
        back->setPosition(te::Vec2(100 - halfW, halfH - 150));
        BindClick(back, [this] { Close(); });
        addChild(back, 1);
    }
    if (auto* share = te::ui::Button::create("res/ui2_btn_yellow.png")) {
        share->setName("share");
        share->setScale9Enabled(true);
        share->setCapInsets(te::Rect(42, 0, 2, 80));
        share->setContentSize(te::Size(360, 80));
        share->setPosition(te::Vec2(0, kShareY));
        BindClick(share, [this] { OnBtnShare(); });
        addChild(share, 1);
    }
    te::Label* label =
        te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(kShareTextId), "", 36);
    if (label) {
        label->setName("share_text");
        label->setTextColor(te::Color4B(88, 42, 6, 255));
        label->setPosition(te::Vec2(0, kShareY));
        addChild(label, 2);
    }
    return true;
}

std::string ShareUI::PictureFile(int imageId, bool isPhoto)
{
    te::FileUtils& files = te::FileUtils::instance();
    char name[32];
    std::snprintf(name, sizeof name, "%d.png", imageId);
    if (isPhoto) {
        const std::string writable = files.writablePath();
        const std::string works = picfile::PhotoWorksDir(writable) + name;
        return files.isFileExist(works) ? works : picfile::PhotoImagesDir(writable) + name;
    }
    const std::string works = std::string("myimage/") + name;
    return files.isFileExist(works) ? works : std::string("thumbnail/") + name;
}

void ShareUI::SetShareImage(int imageId, bool dropCached, bool isPhoto)
{
    if (picture_) return;
    if (dropCached) {
        // Before the existence check: a works image written moments ago, even
        // the first one, must be found and read afresh.
        char name[32];
        std::snprintf(name, sizeof name, "%d.png", imageId);
        const std::string writable = te::FileUtils::instance().writablePath();
        const std::string works =
            isPhoto ? picfile::PhotoWorksDir(writable) + name : std::string("myimage/") + name;
        te::TextureCache::instance().removeTextureForKey(works);
        te::FileUtils::instance().removeCachedPath(works);
    }
    const std::string file = PictureFile(imageId, isPhoto);
    te::Texture* texture = te::TextureCache::instance().addImage(file);
    te::Sprite* sprite = texture ? te::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) {
        te::logLine("share: picture %d has no image to show (%s)", imageId, file.c_str());
        return;
    }
    texture->setAliasTexParameters();
    const te::Size size = sprite->getContentSize();
    sprite->setScale(std::min(kPictureBox / size.width, kPictureBox / size.height));
    sprite->setPosition(te::Vec2(0, kPictureY));
    sprite->setName("picture");
    addChild(sprite);
    picture_ = sprite;
    imageId_ = imageId;
    isPhoto_ = isPhoto;
    const std::string lapse = picfile::LapsePath(imageId, isPhoto, te::FileUtils::instance().writablePath());
    if (te::FileUtils::instance().isFileExist(lapse)) AddLapseButton();
}

void ShareUI::AddLapseButton()
{
    auto* button = te::ui::Button::create("res/ui2_btn_lapse.png");
    if (!button) return;
    button->setName("lapse");
    button->setPosition(te::Vec2(0, kLapseY));
    BindClick(button, [this] { OnBtnLapse(); });
    addChild(button, 1);
    if (te::Label* label =
            te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(kLapseTextId), "", 32)) {
        label->setName("lapse_text");
        label->setTextColor(te::Color4B(88, 42, 6, 255));
        label->setPosition(te::Vec2(20, kLapseY));
        addChild(label, 2);
    }
}

void ShareUI::OnBtnLapse()
{
    if (lapseRendering_) return;
    if (!lapsePath_.empty()) {
        if (host_) host_->ShareImage(lapsePath_);
        return;
    }
    // The files are read here, where the file utilities live; only the
    // replay and the encoding go to the worker.
    const std::string writable = te::FileUtils::instance().writablePath();
    const auto envelope = isPhoto_ ? picfile::Envelope::Photo : picfile::Envelope::Catalogue;
    picfile::PictureData picture;
    if (!picfile::LoadPictureFile(picfile::PictureDataName(imageId_, isPhoto_, writable), envelope,
                                  picture)) {
        onLapseDone("", false, "the picture cannot be read");
        return;
    }
    std::vector<uint8_t> works =
        picfile::LoadWorksFile(picfile::WorksDataPath(imageId_, isPhoto_, writable), picture);
    std::vector<picfile::LapseChange> changes;
    std::string why;
    const std::string lapse = picfile::LapsePath(imageId_, isPhoto_, writable);
    if (picfile::LoadLapseFile(lapse, picture, changes, &why) == picfile::LapseLoad::Damaged)
        te::logLine("share: time-lapse %s dropped: %s; the work appears whole", lapse.c_str(), why.c_str());
    lapseRendering_ = true;
    std::weak_ptr<ShareUI*> guard = self_;
    const std::string out = writable + kLapseFile;
    std::thread([guard, out, picture = std::move(picture), works = std::move(works),
                 changes = std::move(changes)] {
        picfile::LapseGifInfo info;
        std::string error;
        const bool written =
            picfile::WriteLapseGif(out, picture, works, changes, picfile::LapseGifDef{}, info, &error);
        te::performInMainThread([guard, out, written, error] {
            std::shared_ptr<ShareUI*> self = guard.lock();
            if (self && *self) (*self)->onLapseDone(out, written, error);
        });
    }).detach();
}

void ShareUI::onLapseDone(const std::string& path, bool written, const std::string& error)
{
    lapseRendering_ = false;
    if (IsClosing()) return;
    if (!written) {
        te::logLine("share: no time-lapse for picture %d: %s", imageId_, error.c_str());
        zbUtil::MessageBox(GameConfig::GetInstance()->GetText(kLapseFailedTextId));
        return;
    }
    lapsePath_ = path;
    if (host_) host_->ShareImage(path);
}

void ShareUI::OnBtnShare()
{
    if (!picture_) return;
    if (!sharedPath_.empty()) {
        if (host_) host_->ShareImage(sharedPath_);
        return;
    }
    if (saving_) return;
    saving_ = true;
    if (host_) host_->tjEvent("button:share");
    te::RenderTarget* target = RenderSharePicture(picture_->getTexture());
    if (!target) {
        te::logLine("share: the picture could not be rendered");
        saving_ = false;
        return;
    }
    std::weak_ptr<ShareUI*> guard = self_;
    target->saveToFile(kShareFile, false, [guard](const std::string& path, bool written) {
        std::shared_ptr<ShareUI*> self = guard.lock();
        if (self && *self) (*self)->onSaved(path, written);
    });
}

void ShareUI::onSaved(const std::string& path, bool written)
{
    // The player left while the file was written: the file stays, the share does not happen.
    if (IsClosing()) return;
    if (!written) {
        te::logLine("share: %s could not be written; a later tap tries again", path.c_str());
        saving_ = false;
        return;
    }
    sharedPath_ = path;
    if (host_) host_->ShareImage(path);
}
