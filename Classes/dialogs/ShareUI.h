// ShareUI: one picture large on a white page, and a share button that renders
// it pixel-exact (ShareExport.h) into "share_tmp.png" in the writable
// directory and hands that file to the host's share sheet.
//
//   ShareUI* share = ShareUI::create(host);
//   share->SetShareImage(imageId, dropCached, isPhoto);
//   parent->addChild(share, z);
//
// dropCached: the works image was rewritten since it was last shown; the
// cached texture and file lookup of it are forgotten first. The first tap
// renders and shares; later taps share the same file again. The back button
// and key close it: through the registry when it opened the screen (UI_SHARE),
// else the screen removes itself.
//
// A work with a time-lapse file also gets a "lapse" button: it renders the
// time-lapse GIF ("share_lapse.gif" in the writable directory) on a worker
// thread and shares it when it is written; taps while it renders do nothing,
// later taps share the same file again, and a failure tells the player and
// shares nothing.
#pragma once

#include "dialogs/DialogBase.h"

#include <memory>
#include <string>

class HostServices;
namespace te {
class Sprite;
}

class ShareUI : public DialogBase
{
public:
    static constexpr const char* kShareFile = "share_tmp.png";
    static constexpr const char* kLapseFile = "share_lapse.gif";
    static constexpr int kLapseTextId = 830;
    static constexpr int kLapseFailedTextId = 832;

    static ShareUI* create(HostServices* host);
    ~ShareUI() override;
    bool init(HostServices* host);

    void SetShareImage(int imageId, bool dropCached, bool isPhoto);
    void OnBtnShare();
    void OnBtnLapse();

    // The file the picture is read from, by the same rules SetShareImage follows.
    static std::string PictureFile(int imageId, bool isPhoto);
    te::Sprite* GetPicture() const { return picture_; }
    bool IsSaving() const { return saving_; }
    bool IsRenderingLapse() const { return lapseRendering_; }
    const std::string& GetLapsePath() const { return lapsePath_; }
    const std::string& GetSharedPath() const { return sharedPath_; }

private:
    void onSaved(const std::string& path, bool written);
    void AddLapseButton();
    void onLapseDone(const std::string& path, bool written, const std::string& error);

    HostServices* host_ = nullptr;
    te::Sprite* picture_ = nullptr;
    bool saving_ = false;
    std::string sharedPath_;
    int imageId_ = 0;
    bool isPhoto_ = false;
    bool lapseRendering_ = false;
    std::string lapsePath_; // the GIF once written
    // Cleared when the screen goes, so a save finishing later finds no screen.
    std::shared_ptr<ShareUI*> self_;
};
