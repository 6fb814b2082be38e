#include "engine/core/Ref.h"

#include "engine/core/Check.h"

#include <algorithm>

namespace te {

Ref::~Ref() = default;

void Ref::release()
{
    TE_CHECK_MSG(refCount_ > 0, "released more often than retained");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Releasing may run destructors that autorelease again; those wait for the
    // next drain so one drain always ends.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

} // namespace te
