// Which picture the finished card offers next: the next one not started of
// the finished picture's own shelf (its type in the catalogue, or the photo
// pictures), in catalogue order, else of the shelves after it, coming round
// to the start of its own; never one the player has finished, and only one
// whose picture file is here to open.
#pragma once

#include <functional>
#include <vector>

struct NextPick
{
    int id = 0;
    bool photo = false;
    bool found() const { return id > 0; }
};

// One run of pictures in the order the galleries show them.
struct PictureShelf
{
    bool photo = false;
    std::vector<int> ids;
};

// open answers whether a picture may be offered (the finished one is never
// asked about). A finished id found on no shelf starts the search at the
// first shelf.
NextPick PickNextPicture(const std::vector<PictureShelf>& shelves, int finishedId, bool finishedIsPhoto,
                         const std::function<bool(int id, bool photo)>& open);

// The shelves of the game's catalogue: every type in the type table's order,
// led by the photo pictures when the finished one is one of them.
std::vector<PictureShelf> GameShelves(bool withPhotos);

// PickNextPicture over the game's catalogue and player: a picture may be
// offered when the player database has it neither started nor ever
// finished and its picture file is here to open.
NextPick SuggestNextPicture(int finishedId, bool finishedIsPhoto);
