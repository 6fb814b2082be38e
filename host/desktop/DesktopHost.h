// The desktop's answer to every host method the game calls by name.
#pragma once

#include "AddressOpener.h"
#include "HostSettings.h"
#include "dialogs/HostOutcome.h"
#include "platform/LoggedHost.h"

#include <ctime>
class DesktopCamera;
class DesktopAlbum;

#include <functional>
#include <string>

class DesktopHost : public LoggedHost
{
public:
    struct Services
    {
        // Ends the run with status 0.
        std::function<void()> exitGame;
        // Tells the player what was done for them, in their language, naming
        // the place in a short form. stderr gets a line with the whole path anyway.
        std::function<void(HostOutcome, const std::string& place)> tell;
        std::function<std::time_t()> now = [] { return std::time(nullptr); };
        // The home folder, under which places are named from there.
        std::string home;
    };

    DesktopHost(const HostSettings& settings, HostCallLog& log, AddressOpener& opener, Services services);

    // The camera and album methods answer through these; without them the
    // host offers neither. Not owned.
    void setCapture(DesktopCamera* camera, DesktopAlbum* album)
    {
        camera_ = camera;
        album_ = album;
    }

    // The settings' restore row: the player picks a backup. Unset, the host
    // does not offer it.
    void setBackupPick(std::function<void()> pick) { pickBackup_ = std::move(pick); }

    // Where shares go: pictures-dir, else the XDG pictures folder.
    std::string picturesDir() const;
    // Where backups go: documents-dir, else the XDG documents folder.
    std::string documentsDir() const;

private:
    bool answer(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                HostAnswer& out) override;
    void share(const std::vector<HostArg>& args);
    void saveBackup(const std::vector<HostArg>& args);
    void openConfigured(const std::string& address, const char* what, HostOutcome opened, HostOutcome none);
    void say(const std::string& message);
    void tell(HostOutcome outcome, const std::string& place);
    std::string place(const std::string& folder) const;

    const HostSettings& settings_;
    AddressOpener& opener_;
    Services services_;
    DesktopCamera* camera_ = nullptr;
    DesktopAlbum* album_ = nullptr;
    std::function<void()> pickBackup_;
};
