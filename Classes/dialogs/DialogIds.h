// The ids of the dialogs the game scene opens on request.
#pragma once

enum EUIID : int {
    UI_DRAW_CONFIRM = 5,
    UI_PHOTO_DRAW_CONFIRM = 6,
    UI_TAKE_PHOTO = 7,
    UI_PRAISE = 9,
    UI_MAKE_PNG = 15,
    UI_SHARE = 16,
    UI_TIP_TEXT = 17,
    // The desktop's key help ("?" or F1); well clear of the phone's ids.
    UI_KEY_HELP = 40,
};
