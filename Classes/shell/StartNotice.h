// A word a host has for the player before the game starts (the browser that
// could not read the saved folder), said by the game once its screen shows.
#pragma once

// Text TEXTID of the text table, shown as a notice when the game scene starts.
void QueueStartNotice(int textId);
// The queued notices, each once; called as the game scene starts.
void ShowStartNotices();
