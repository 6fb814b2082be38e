// A panel's hold on a PictureFetch's callbacks: from start until stop, or
// until the panel goes, so that no callback outlives it whether or not it
// ever saw onExit (a panel whose init failed never does).
#pragma once

#include "galleries/PictureFetch.h"

class FetchListening
{
public:
    FetchListening() = default;
    ~FetchListening() { stop(); }
    FetchListening(const FetchListening&) = delete;
    FetchListening& operator=(const FetchListening&) = delete;

    void start(PictureFetch& fetch, te::Node* owner, PictureFetch::Callback ready,
               PictureFetch::Callback failed);
    // Nothing when not listening.
    void stop();

private:
    PictureFetch* fetch_ = nullptr;
    te::Node* owner_ = nullptr;
};
