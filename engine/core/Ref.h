// Reference counting for engine objects.
//
// A Ref starts with one reference owned by whoever made it. `autorelease()`
// hands that reference to the pool, which the director drains once per frame,
// so an object made with `create()` and never retained dies at the end of the
// frame. Parents, action managers and RefPtr hold their own references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace te {

class Ref
{
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Deletes the object when the last reference goes.
    void release();
    // Gives the caller's reference to the current pool; returns this.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refCount_; }

private:
    uint32_t refCount_ = 1;
};

// The pool of references handed over with autorelease(). Main thread only.
class AutoreleasePool
{
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added so far (objects added while draining wait
    // for the next drain).
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// An intrusive strong pointer: retains on copy, releases on reset.
template <class T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference of p (the caller keeps its own).
    RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr()
    {
        if (p_) p_->release();
    }
    RefPtr& operator=(const RefPtr& o)
    {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p)
    {
        RefPtr(p).swap(*this);
        return *this;
    }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    // Adopts a reference the caller owns (no extra retain).
    static RefPtr adopt(T* p)
    {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* p) const { return p_ == p; }

private:
    T* p_ = nullptr;
};

// The two-phase construction every engine object uses: allocate, run
// init(args...), hand to the pool. An object whose init fails is deleted and
// null is returned.
// Runs init on an object the caller made and set up; deleted when init fails,
// else handed to the autorelease pool.
template <class T> T* initAutoreleased(T* object)
{
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T, class... Args> T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace te
