// The desktop's answer to every host method the game calls by name.
#pragma once

#include "AddressOpener.h"
#include "HostSettings.h"
#include "platform/HostBridge.h"
#include "platform/HostCallLog.h"

#include <ctime>
class DesktopCamera;
class DesktopAlbum;

#include <functional>
#include <string>

class DesktopHost : public HostBridge
{
public:
    struct Services
    {
        // Ends the run with status 0.
        std::function<void()> exitGame;
        // A message for the player: a message box in a window. stderr gets it anyway.
        std::function<void(const std::string&)> tellPlayer;
        std::function<std::time_t()> now = [] { return std::time(nullptr); };
        // A short notice on screen that does not stop the game (where a share went).
        // Without one the player is told as above.
        std::function<void(const std::string&)> notice;
    };

    DesktopHost(const HostSettings& settings, HostCallLog& log, AddressOpener& opener, Services services);

    // Every call, offered or not, is logged first.
    HostAnswer call(const std::string& name, const std::string& signature,
                    const std::vector<HostArg>& args) override;

    // The camera and album methods answer through these; without them the
    // host offers neither. Not owned.
    void setCapture(DesktopCamera* camera, DesktopAlbum* album)
    {
        camera_ = camera;
        album_ = album;
    }

    // Where shares go: pictures-dir, else the XDG pictures folder.
    std::string picturesDir() const;
    // Where backups go: documents-dir, else the XDG documents folder.
    std::string documentsDir() const;

private:
    void share(const std::vector<HostArg>& args);
    void saveBackup(const std::vector<HostArg>& args);
    void openConfigured(const std::string& address, const char* what);
    void say(const std::string& message, bool toPlayer);

    const HostSettings& settings_;
    HostCallLog& log_;
    AddressOpener& opener_;
    Services services_;
    DesktopCamera* camera_ = nullptr;
    DesktopAlbum* album_ = nullptr;
};
