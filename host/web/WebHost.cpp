#include "WebHost.h"

#include "WebPage.h"
#include "dialogs/HostOutcome.h"
#include "platform/HostCallMatch.h"

#include <cstdio>

WebHost::WebHost(Settings settings, HostCallLog& log)
    : LoggedHost(log, settings.appName), settings_(std::move(settings))
{
}

bool WebHost::answer(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                     HostAnswer& out)
{
    namespace M = HostMethods;
    if (IsHostMethod(M::IsShowAdBanner, name, signature)) {
        out.integer = 1;
    } else if (IsHostMethod(M::ShareImage, name, signature)) {
        share(args);
    } else if (IsHostMethod(M::SaveBackup, name, signature)) {
        const std::string* path = FirstStringArg(args);
        const bool saved = path && WebPage::Download(*path, "tintabel-backup", ".zip", true);
        TellPlayer(saved ? HostOutcome::BackupSaved : HostOutcome::BackupNotSaved, DownloadsPlace());
    } else if (IsHostMethod(M::PickBackup, name, signature)) {
        WebPage::PickBackup();
    } else if (IsHostMethod(M::ShakePhone, name, signature)) {
        WebPage::Vibrate(40);
    } else if (IsHostMethod(M::Praise, name, signature)) {
        open(settings_.rateUrl, HostOutcome::RatingOpened, HostOutcome::NoRatingAddress);
    } else if (IsHostMethod(M::ContactUs, name, signature)) {
        open(settings_.contactUrl, HostOutcome::AddressOpened, HostOutcome::NoContactAddress);
    } else if (IsHostMethod(M::ExitGame, name, signature)) {
        // A page is left by the browser, not by the game: the back key in
        // the main menu stays on the page.
    } else if (IsHostMethod(M::PickPhotoInAlbum, name, signature)) {
        WebPage::PickImage();
    } else if (IsHostMethod(M::IsCameraAvailable, name, signature)) {
        out.integer = WebPage::CameraAvailable() ? 1 : 0;
    } else if (IsHostMethod(M::StartCameraDevice, name, signature)) {
        WebPage::StartCamera();
    } else if (IsHostMethod(M::StopCameraDevice, name, signature)) {
        WebPage::StopCamera();
    } else if (IsHostMethod(M::SwitchCamera, name, signature)) {
        WebPage::SwitchCamera();
    } else {
        return false;
    }
    return true;
}

void WebHost::share(const std::vector<HostArg>& args)
{
    const std::string* path = FirstStringArg(args);
    const bool lapse = path && path->size() > 4 && path->compare(path->size() - 4, 4, ".gif") == 0;
    switch (path ? WebPage::Share(*path) : WebPage::Shared::Failed) {
    case WebPage::Shared::Sheet:
        // The browser's sheet is what the player sees.
        break;
    case WebPage::Shared::Downloaded:
        TellPlayer(lapse ? HostOutcome::TimeLapseSaved : HostOutcome::PictureSaved, DownloadsPlace());
        break;
    case WebPage::Shared::Failed:
        TellPlayer(lapse ? HostOutcome::TimeLapseNotSaved : HostOutcome::PictureNotSaved, DownloadsPlace());
        break;
    }
}

void WebHost::open(const std::string& address, HostOutcome opened, HostOutcome none)
{
    // A page without an address of its own tells the player where to write.
    if (address.empty()) {
        TellPlayer(none, kContactAddress);
        return;
    }
    WebPage::OpenAddress(address);
    TellPlayer(opened, AddressForPlayer(address));
}
