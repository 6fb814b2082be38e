// What the host did for the player, told in the player's language: a toast
// when it went as asked (where a picture or a backup went, an address
// opened), a notice when it did not. Hosts name the place; the game words it.
#pragma once

#include <string>

enum class HostOutcome {
    // Toasts; the place is where the file went, or the address opened.
    PictureSaved,
    TimeLapseSaved,
    BackupSaved,
    WorksRestored,
    AddressOpened,
    RatingOpened,
    // Notices; the place is where the file should have gone, or the address to write to.
    PictureNotSaved,
    TimeLapseNotSaved,
    BackupNotSaved,
    RestoreRefused,
    NoContactAddress,
    NoRatingAddress,
    // The host has no picker for the restore row: the backup is to be dropped on the window.
    DropBackupToRestore,
};

// Where players write when the host has no contact address of its own (the README names it too).
constexpr const char* kContactAddress = "tintabel@example.org";

// The words, in the current language, with the place filled in.
std::string HostOutcomeText(HostOutcome outcome, const std::string& place);
bool IsToast(HostOutcome outcome);
// A toast or a notice with HostOutcomeText; from the main thread or any other.
void TellPlayer(HostOutcome outcome, const std::string& place = "");

// An address as a player reads it: the mailbox of a "mailto:" address, the
// site of a web address ("mailto:help@example.org?subject=Hi" → "help@example.org").
std::string AddressForPlayer(const std::string& address);
// The browser's folder of downloads, named in the current language.
std::string DownloadsPlace();
