#include "galleries/FetchListening.h"

#include <utility>

void FetchListening::start(PictureFetch& fetch, te::Node* owner, PictureFetch::Callback ready,
                           PictureFetch::Callback failed)
{
    stop();
    fetch.Listen(owner, std::move(ready), std::move(failed));
    fetch_ = &fetch;
    owner_ = owner;
}

void FetchListening::stop()
{
    if (!fetch_) return;
    fetch_->Forget(owner_);
    fetch_ = nullptr;
    owner_ = nullptr;
}
