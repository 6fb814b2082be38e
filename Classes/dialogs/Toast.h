// A short word to the player over whatever shows ("Saved"): a dark
// band low on the screen that fades out by itself. It takes no
// touch and never waits for one.
#pragma once

#include <string>

// On the running scene, as the node "toast"; a newer toast replaces the one
// still showing. Nothing when no scene runs.
void ShowToast(const std::string& text);
