// HostServices: what screens ask of the host application (sharing a file,
// rating, contact, analytics, the featured page) and the backup the settings
// tab makes or restores.
//
// The shell implements it and forwards to the platform agent. Every call is
// made on the main thread. The public calls check what their callers must
// meet and pass on to the private Do* functions an implementation overrides.
#pragma once

#include "engine/core/Check.h"

#include <string>

class HostServices
{
public:
    virtual ~HostServices() = default;

    // Forwarded unchanged to the host application.
    void ShareImage(const std::string& path)
    {
        TE_CHECK(!path.empty());
        DoShareImage(path);
    }
    void Praise() { DoPraise(); }
    void ContactUs() { DoContactUs(); }
    void tjEvent(const std::string& event)
    {
        TE_CHECK(!event.empty());
        DoTjEvent(event);
    }
    // Whether the host shows the featured picture's page in the home carousel.
    bool IsShowAdBanner() { return DoIsShowAdBanner(); }

    // Writes a backup of every work and hands it to the host to keep; a
    // backup that cannot be made tells the player.
    void SaveBackup() { DoSaveBackup(); }
    // Asks the host for a backup the player picks; restoring it asks first.
    void PickBackup() { DoPickBackup(); }

private:
    virtual void DoShareImage(const std::string& path) = 0;
    virtual void DoPraise() = 0;
    virtual void DoContactUs() = 0;
    virtual void DoTjEvent(const std::string& event) = 0;
    virtual bool DoIsShowAdBanner() = 0;
    virtual void DoSaveBackup() = 0;
    virtual void DoPickBackup() = 0;
};
