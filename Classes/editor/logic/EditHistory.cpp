#include "editor/logic/EditHistory.h"

size_t EditStep::Bytes() const
{
    return sizeof(EditStep) + cells.capacity() * sizeof(CellChange) + patternBefore.file.capacity() +
           patternAfter.file.capacity();
}

void EditHistory::Push(EditStep step)
{
    while (steps_.size() > position_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    bytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    ++position_;
    while (bytes_ > maxBytes_ && steps_.size() > 1) {
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        --position_;
        ++folded_;
    }
    // The bound holds except for one step larger than it, which is kept so
    // the latest change can always be undone.
    TE_CHECK(bytes_ <= maxBytes_ || steps_.size() == 1);
    TE_CHECK(position_ == steps_.size());
}
