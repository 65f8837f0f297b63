#pragma once
// References from one game object to another that may go first: a shot and
// the turret or player that fired it, a bubble and the character it holds,
// a tally and the opponent it counts, a score panel and its player. The
// object referred to keeps every reference to itself in a list and clears
// them all when it goes, so a reference names a living object or none; it
// never dangles, and the holder needs no word from the other side.
//
//     cObjectRef<cGameObject> owner;  // none
//     owner = turret;                 // names the turret
//     delete turret;                  // owner is none again
//
// Setting and clearing a reference links and unlinks one node; nothing is
// allocated.

class cObjectRefBase;

// What a reference can name. The references to an object stay with it:
// copying the object would not copy them, so objects that can be named are
// not copied.
class cReferable {
public:
    cReferable() = default;
    cReferable(const cReferable&) = delete;
    cReferable& operator=(const cReferable&) = delete;
    // Every reference to the object becomes none.
    ~cReferable();

private:
    friend class cObjectRefBase;
    cObjectRefBase* references_ = nullptr;
};

class cObjectRefBase {
public:
    // Whether it names an object (which needs no complete type).
    explicit operator bool() const { return target_ != nullptr; }

protected:
    cObjectRefBase() = default;
    ~cObjectRefBase() { Detach(); }
    cObjectRefBase(const cObjectRefBase&) = delete;
    cObjectRefBase& operator=(const cObjectRefBase&) = delete;

    // Names target (none: nothing), after letting go of what was named.
    void Point(cReferable* target);
    void Detach();

    cReferable* target_ = nullptr;

private:
    friend class cReferable;
    cObjectRefBase* previous_ = nullptr;
    cObjectRefBase* next_ = nullptr;
};

template <typename T>
class cObjectRef : public cObjectRefBase {
public:
    cObjectRef() = default;
    cObjectRef(T* target) { Point(target); }
    cObjectRef(const cObjectRef& other) : cObjectRefBase() { Point(other.target_); }
    cObjectRef& operator=(const cObjectRef& other) {
        if (this != &other) Point(other.target_);
        return *this;
    }
    cObjectRef& operator=(T* target) {
        Point(target);
        return *this;
    }

    // The object named, or none once it has gone.
    T* Get() const { return static_cast<T*>(target_); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};
