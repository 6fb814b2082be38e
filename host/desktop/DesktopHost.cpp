#include "DesktopHost.h"

#include "DesktopAlbum.h"
#include "DesktopCamera.h"
#include "ShareCopy.h"
#include "ShortPlace.h"
#include "XdgPaths.h"
#include "platform/HostCallMatch.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

DesktopHost::DesktopHost(const HostSettings& settings, HostCallLog& log, AddressOpener& opener,
                         Services services)
    : LoggedHost(log, settings.appName), settings_(settings), opener_(opener), services_(std::move(services))
{
}

std::string DesktopHost::picturesDir() const
{
    return settings_.picturesDir.empty() ? XdgPicturesDir() : settings_.picturesDir;
}

std::string DesktopHost::documentsDir() const
{
    return settings_.documentsDir.empty() ? XdgDocumentsDir() : settings_.documentsDir;
}

void DesktopHost::say(const std::string& message)
{
    std::fprintf(stderr, "tintabel: %s\n", message.c_str());
}

void DesktopHost::tell(HostOutcome outcome, const std::string& place)
{
    if (services_.tell) services_.tell(outcome, place);
}

std::string DesktopHost::place(const std::string& folder) const
{
    return ShortPlace(folder, services_.home);
}

bool DesktopHost::answer(const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args, HostAnswer& out)
{
    opener_.reap();
    namespace M = HostMethods;
    if (IsHostMethod(M::IsShowAdBanner, name, signature)) {
        out.integer = settings_.featuredPage ? 1 : 0;
    } else if (IsHostMethod(M::ShareImage, name, signature)) {
        share(args);
    } else if (IsHostMethod(M::SaveBackup, name, signature)) {
        saveBackup(args);
    } else if (pickBackup_ && IsHostMethod(M::PickBackup, name, signature)) {
        pickBackup_();
    } else if (IsHostMethod(M::ShakePhone, name, signature)) {
        say("the phone would vibrate now");
    } else if (IsHostMethod(M::Praise, name, signature)) {
        openConfigured(settings_.rateUrl, "rate-url", HostOutcome::RatingOpened,
                       HostOutcome::NoRatingAddress);
    } else if (IsHostMethod(M::ContactUs, name, signature)) {
        openConfigured(settings_.contactUrl, "contact-url", HostOutcome::AddressOpened,
                       HostOutcome::NoContactAddress);
    } else if (IsHostMethod(M::ExitGame, name, signature)) {
        if (services_.exitGame) services_.exitGame();
    } else if (camera_ && IsHostMethod(M::IsCameraAvailable, name, signature)) {
        out.integer = camera_->IsAvailable() ? 1 : 0;
    } else if (camera_ && IsHostMethod(M::StartCameraDevice, name, signature)) {
        camera_->Start();
    } else if (camera_ && IsHostMethod(M::StopCameraDevice, name, signature)) {
        camera_->Stop();
    } else if (camera_ && IsHostMethod(M::SwitchCamera, name, signature)) {
        camera_->Switch();
    } else if (album_ && IsHostMethod(M::PickPhotoInAlbum, name, signature)) {
        album_->Pick();
    } else {
        return false;
    }
    return true;
}

void DesktopHost::share(const std::vector<HostArg>& args)
{
    const std::string* source = FirstStringArg(args);
    const bool lapse = source && std::filesystem::path(*source).extension() == ".gif";
    const std::string folder = (std::filesystem::path(picturesDir()) / "Tintabel").string();
    if (!source || source->empty()) {
        say("could not share the picture: no image was given");
        tell(HostOutcome::PictureNotSaved, place(folder));
        return;
    }
    ShareResult result = CopyShareImage(*source, picturesDir(), services_.now());
    if (!result.ok) {
        say("could not share the picture: " + result.pathOrError);
        tell(lapse ? HostOutcome::TimeLapseNotSaved : HostOutcome::PictureNotSaved, place(folder));
        return;
    }
    say("shared the picture: a copy is at " + result.pathOrError);
    tell(lapse ? HostOutcome::TimeLapseSaved : HostOutcome::PictureSaved,
         place(std::filesystem::path(result.pathOrError).parent_path().string()));
}

void DesktopHost::saveBackup(const std::vector<HostArg>& args)
{
    const std::string* source = FirstStringArg(args);
    if (!source || source->empty()) {
        say("could not save the backup: no file was given");
        tell(HostOutcome::BackupNotSaved, place(documentsDir()));
        return;
    }
    ShareResult result =
        CopyUnderStampedName(*source, documentsDir(), "tintabel-backup", ".zip", services_.now());
    if (!result.ok) {
        say("could not save the backup: " + result.pathOrError);
        tell(HostOutcome::BackupNotSaved, place(documentsDir()));
        return;
    }
    // The game's copy has done its job; the player's is the one in the documents folder.
    std::remove(source->c_str());
    say("backed up your works: the backup is at " + result.pathOrError);
    tell(HostOutcome::BackupSaved, place(std::filesystem::path(result.pathOrError).parent_path().string()));
}

void DesktopHost::openConfigured(const std::string& address, const char* what, HostOutcome opened,
                                 HostOutcome none)
{
    // Without an address to open, the player is told where to write instead.
    if (address.empty()) {
        say(std::string("no ") + what + " is configured, so there is nothing to open");
        tell(none, kContactAddress);
        return;
    }
    std::string error;
    if (!opener_.open(address, error)) {
        say(error);
        tell(none, kContactAddress);
        return;
    }
    tell(opened, AddressForPlayer(address));
}
