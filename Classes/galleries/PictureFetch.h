// PictureFetch: what the galleries ask of the content downloader — a
// catalogue picture's missing preview image or data file — and the word
// that comes back: both files are in, or a missing one has been given up.
//
// Galleries talk to this interface only, so a panel can be driven in a test
// by hand and the game's downloader stays behind one file.
#pragma once

#include <functional>

namespace te {
class Node;
}

class PictureFetch
{
public:
    using Callback = std::function<void(int imageId)>;
    virtual ~PictureFetch() = default;

    // One pair of callbacks per owner; run on the main thread, never inside an ask.
    virtual void Listen(te::Node* owner, Callback ready, Callback failed) = 0;
    // Drops both of the owner's callbacks; safe for an owner that never listened.
    virtual void Forget(te::Node* owner) = 0;
    virtual void AskThumbnail(int imageId) = 0;
    virtual void AskData(int imageId) = 0;

    // The game's content downloader.
    static PictureFetch& Downloader();
};
