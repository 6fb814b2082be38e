// Whether the picture table packed with the game lists a picture: one that
// only a newer downloaded table brings is new to the player.
#pragma once

// Read once, on the first call, from the resource pack.
bool IsPackagedPicture(int imageId);
