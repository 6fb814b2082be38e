// Objects made with create() wait in the autorelease pool for the next frame;
// a test process has no next frame, so the pool is drained after every test.
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {

class DrainPool : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { te::AutoreleasePool::instance().drain(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
    return true;
}();

} // namespace
