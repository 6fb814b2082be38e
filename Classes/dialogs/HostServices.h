// HostServices: what screens ask of the host application (sharing a file,
// rating, contact, analytics, the featured page) and the backup the settings
// tab asks for.
//
// The shell implements it and forwards to the platform agent. Every call is
// made on the main thread.
#pragma once

#include <string>

class HostServices
{
public:
    virtual ~HostServices() = default;

    // Forwarded unchanged to the host application.
    virtual void ShareImage(const std::string& path) = 0;
    virtual void Praise() = 0;
    virtual void ContactUs() = 0;
    virtual void tjEvent(const std::string& event) = 0;
    // Whether the host shows the featured picture's page in the home carousel.
    virtual bool IsShowAdBanner() = 0;

    // Writes a backup of every work and hands it to the host to keep; a
    // backup that cannot be made tells the player.
    virtual void SaveBackup() = 0;
};
