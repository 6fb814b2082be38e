#include "WebHost.h"

#include "WebPage.h"
#include "dialogs/HostOutcome.h"
#include "platform/HostMethods.h"

#include <cstdio>

namespace {

bool is(const HostMethod& method, const std::string& name, const std::string& signature)
{
    return name == method.name && signature == method.signature;
}

const std::string* firstString(const std::vector<HostArg>& args)
{
    return args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
}

} // namespace

WebHost::WebHost(Settings settings, HostCallLog& log) : settings_(std::move(settings)), log_(log) {}

HostAnswer WebHost::call(const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args)
{
    log_.append(name, args);
    namespace M = HostMethods;
    HostAnswer answer;
    answer.offered = true;
    if (is(M::getAppName, name, signature)) {
        answer.text = settings_.appName;
    } else if (is(M::IsShowAdBanner, name, signature)) {
        answer.integer = 1;
    } else if (is(M::ShareImage, name, signature)) {
        share(args);
    } else if (is(M::SaveBackup, name, signature)) {
        const std::string* path = firstString(args);
        const bool saved = path && WebPage::Download(*path, "tintabel-backup", ".zip", true);
        TellPlayer(saved ? HostOutcome::BackupSaved : HostOutcome::BackupNotSaved, DownloadsPlace());
    } else if (is(M::PickBackup, name, signature)) {
        WebPage::PickBackup();
    } else if (is(M::ShakePhone, name, signature)) {
        WebPage::Vibrate(40);
    } else if (is(M::Praise, name, signature)) {
        open(settings_.rateUrl, HostOutcome::RatingOpened, HostOutcome::NoRatingAddress);
    } else if (is(M::ContactUs, name, signature)) {
        open(settings_.contactUrl, HostOutcome::AddressOpened, HostOutcome::NoContactAddress);
    } else if (is(M::ExitGame, name, signature)) {
        // A page is left by the browser, not by the game: the back key in
        // the main menu stays on the page.
    } else if (is(M::tjStartImage, name, signature) || is(M::tjCompletedImage, name, signature) ||
               is(M::tjEvent, name, signature)) {
        // The log line above is the analytics record.
    } else if (is(M::PickPhotoInAlbum, name, signature)) {
        WebPage::PickImage();
    } else if (is(M::IsCameraAvailable, name, signature)) {
        answer.integer = WebPage::CameraAvailable() ? 1 : 0;
    } else if (is(M::StartCameraDevice, name, signature)) {
        WebPage::StartCamera();
    } else if (is(M::StopCameraDevice, name, signature)) {
        WebPage::StopCamera();
    } else if (is(M::SwitchCamera, name, signature)) {
        WebPage::SwitchCamera();
    } else {
        answer.offered = false;
    }
    return answer;
}

void WebHost::share(const std::vector<HostArg>& args)
{
    const std::string* path = firstString(args);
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
