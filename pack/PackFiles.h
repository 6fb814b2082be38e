// The game's resource pack inside the engine's file utilities: loaded once at
// start-up, then every packed name resolves to itself and is read from memory
// before the search paths and the assets are consulted.
#pragma once

#include "pack/ResourcePack.h"

#include <string>
#include <vector>

// Reads "res/game.data" through the file utilities and, when it holds a usable
// directory, installs it as their file source. Without the file, or with a
// damaged one, only the plain assets are left; the answer says which case it
// was, so the game can refuse to start. Called once, on the main thread,
// before any asset is opened; a second call changes nothing and answers the same.
enum class PackState { Loaded, Missing, Damaged };
PackState zbReadData();

// The served bytes of a packed file (PNG signature restored for ".png" names);
// empty when the pack is not loaded or does not hold the name.
std::vector<uint8_t> zbGetFileData(const std::string& name);

// Forgets the resolved full path of name, so the next resolution searches again.
void RemoveCachePath(const std::string& name);

// The pack zbReadData filled (empty before it ran).
const ResourcePack& GamePack();
