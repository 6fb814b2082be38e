// The host methods the game calls, with the signatures the host declares them by.
#pragma once

struct HostMethod
{
    const char* name;
    const char* signature;
};

namespace HostMethods {
inline constexpr HostMethod ShareImage{"ShareImage", "(Ljava/lang/String;)V"};
inline constexpr HostMethod ShakePhone{"ShakePhone", "(I)V"};
inline constexpr HostMethod ExitGame{"ExitGame", "()V"};
inline constexpr HostMethod Praise{"Praise", "()V"};
inline constexpr HostMethod ContactUs{"ContactUs", "()V"};
inline constexpr HostMethod tjStartImage{"tjStartImage", "(I)V"};
// The host's analytics method is named without the "d".
inline constexpr HostMethod tjCompletedImage{"tjCompleteImage", "(I)V"};
inline constexpr HostMethod tjEvent{"tjEvent", "(Ljava/lang/String;)V"};
inline constexpr HostMethod IsCameraAvailable{"IsCameraAvailable", "()Z"};
inline constexpr HostMethod StartCameraDevice{"StartCameraDevice", "()V"};
inline constexpr HostMethod StopCameraDevice{"StopCameraDevice", "()V"};
inline constexpr HostMethod SwitchCamera{"SwitchCamera", "()V"};
inline constexpr HostMethod PickPhotoInAlbum{"PickPhotoInAlbum", "()V"};
inline constexpr HostMethod IsShowAdBanner{"IsShowAdBanner", "()Z"};
inline constexpr HostMethod getAppName{"getAppName", "()Ljava/lang/String;"};
// A finished backup archive of the player's works, for the host to keep where the player keeps files.
inline constexpr HostMethod SaveBackup{"SaveBackup", "(Ljava/lang/String;)V"};
// The player picks a backup to restore; the host asks first and restores it as a dropped one.
inline constexpr HostMethod PickBackup{"PickBackup", "()V"};

inline constexpr HostMethod all[] = {ShareImage,        ShakePhone,        ExitGame,         Praise,
                                     ContactUs,         tjStartImage,      tjCompletedImage, tjEvent,
                                     IsCameraAvailable, StartCameraDevice, StopCameraDevice, SwitchCamera,
                                     PickPhotoInAlbum,  IsShowAdBanner,    getAppName,       SaveBackup,
                                     PickBackup};
} // namespace HostMethods
