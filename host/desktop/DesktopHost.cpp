#include "DesktopHost.h"

#include "DesktopAlbum.h"
#include "DesktopCamera.h"
#include "ShareCopy.h"
#include "XdgPaths.h"
#include "platform/HostMethods.h"

#include <cstdio>
#include <cstring>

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

DesktopHost::DesktopHost(const HostSettings& settings, HostCallLog& log, AddressOpener& opener,
                         Services services)
    : settings_(settings), log_(log), opener_(opener), services_(std::move(services))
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

void DesktopHost::say(const std::string& message, bool toPlayer)
{
    std::fprintf(stderr, "tintabel: %s\n", message.c_str());
    if (toPlayer && services_.tellPlayer) services_.tellPlayer(message);
}

HostAnswer DesktopHost::call(const std::string& name, const std::string& signature,
                             const std::vector<HostArg>& args)
{
    log_.append(name, args);
    opener_.reap();
    namespace M = HostMethods;
    HostAnswer answer;
    answer.offered = true;
    if (is(M::getAppName, name, signature)) {
        answer.text = settings_.appName;
    } else if (is(M::IsShowAdBanner, name, signature)) {
        answer.integer = settings_.featuredPage ? 1 : 0;
    } else if (is(M::ShareImage, name, signature)) {
        share(args);
    } else if (is(M::SaveBackup, name, signature)) {
        saveBackup(args);
    } else if (is(M::ShakePhone, name, signature)) {
        say("the phone would vibrate now", false);
    } else if (is(M::Praise, name, signature)) {
        openConfigured(settings_.rateUrl, "rate-url");
    } else if (is(M::ContactUs, name, signature)) {
        openConfigured(settings_.contactUrl, "contact-url");
    } else if (is(M::ExitGame, name, signature)) {
        if (services_.exitGame) services_.exitGame();
    } else if (is(M::tjStartImage, name, signature) || is(M::tjCompletedImage, name, signature) ||
               is(M::tjEvent, name, signature)) {
        // The log line above is the analytics record.
    } else if (camera_ && is(M::IsCameraAvailable, name, signature)) {
        answer.integer = camera_->IsAvailable() ? 1 : 0;
    } else if (camera_ && is(M::StartCameraDevice, name, signature)) {
        camera_->Start();
    } else if (camera_ && is(M::StopCameraDevice, name, signature)) {
        camera_->Stop();
    } else if (camera_ && is(M::SwitchCamera, name, signature)) {
        camera_->Switch();
    } else if (album_ && is(M::PickPhotoInAlbum, name, signature)) {
        album_->Pick();
    } else {
        answer.offered = false;
    }
    return answer;
}

void DesktopHost::share(const std::vector<HostArg>& args)
{
    const std::string* source = firstString(args);
    if (!source || source->empty()) {
        say("could not share the picture: no image was given", true);
        return;
    }
    ShareResult result = CopyShareImage(*source, picturesDir(), services_.now());
    if (result.ok) {
        const std::string message = "shared the picture: a copy is at " + result.pathOrError;
        // A share is no fault: the player is shown a notice, not a box to dismiss.
        say(message, !services_.notice);
        if (services_.notice) services_.notice(message);
    } else {
        say("could not share the picture: " + result.pathOrError, true);
    }
}

void DesktopHost::saveBackup(const std::vector<HostArg>& args)
{
    const std::string* source = firstString(args);
    if (!source || source->empty()) {
        say("could not save the backup: no file was given", true);
        return;
    }
    ShareResult result =
        CopyUnderStampedName(*source, documentsDir(), "tintabel-backup", ".zip", services_.now());
    if (!result.ok) {
        say("could not save the backup: " + result.pathOrError, true);
        return;
    }
    // The game's copy has done its job; the player's is the one in the documents folder.
    std::remove(source->c_str());
    const std::string message = "backed up your works: the backup is at " + result.pathOrError;
    say(message, !services_.notice);
    if (services_.notice) services_.notice(message);
}

void DesktopHost::openConfigured(const std::string& address, const char* what)
{
    if (address.empty()) {
        say(std::string("no ") + what + " is configured, so there is nothing to open", false);
        return;
    }
    std::string error;
    if (!opener_.open(address, error)) say(error, false);
}
