// Where a desktop program keeps its data, its config and the user's pictures.
#pragma once

#include <string>

// "$XDG_DATA_HOME" or "~/.local/share"; no trailing separator.
std::string XdgDataHome();
// "$XDG_CONFIG_HOME" or "~/.config".
std::string XdgConfigHome();
// "$XDG_PICTURES_DIR", else the user-dirs file's entry, else "~/Pictures".
std::string XdgPicturesDir();
// "$XDG_DOCUMENTS_DIR", else the user-dirs file's entry, else "~/Documents".
std::string XdgDocumentsDir();
std::string HomeDir();
