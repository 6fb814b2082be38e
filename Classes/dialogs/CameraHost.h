// CameraHost: the host's camera and album, as the camera dialog uses them.
//
// A host without them answers as a phone without a camera does: nothing is
// available and nothing arrives. The shell implements it and forwards to the
// platform agent. Every call is made on the main thread.
#pragma once

#include "content/CameraSink.h"

class CameraHost
{
public:
    virtual ~CameraHost() = default;

    // Without a camera this tells the player (text 130) instead.
    virtual void StartCameraDevice() = 0;
    virtual void StopCameraDevice() = 0;
    virtual void SwitchCamera() = 0;
    virtual void PickPhotoInAlbum() = 0;
    // Tells the player to allow camera access (text 131).
    virtual void TipCameraAccessSetting() = 0;
    // Where the host's frames and picked photos go from now on; null drops
    // them. Not owned: the sink must outlive every host thread.
    virtual void SetCameraSink(CameraSink* sink) = 0;
};
