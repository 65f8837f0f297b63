/*
 * Checks that references to a cReferable object read as null once the object is deleted, and that
 * references destroyed, reassigned or cleared before that leave the remaining ones intact.
 */
#include "core/object_ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct cThing : cReferable {
    int value = 7;
};

TEST(ObjectRef, NamesItsObjectUntilTheObjectGoes) {
    auto thing = std::make_unique<cThing>();
    cObjectRef<cThing> a = thing.get();
    cObjectRef<cThing> b;
    b = thing.get();
    cObjectRef<cThing> c = a;
    EXPECT_EQ(a->value, 7);
    EXPECT_TRUE(c);
    thing.reset();
    for (const cObjectRef<cThing>* ref : {&a, &b, &c}) {
        EXPECT_EQ(ref->Get(), nullptr);
        EXPECT_FALSE(*ref);
    }
}

TEST(ObjectRef, AReferenceThatGoesOrMovesOnLeavesTheOthersInPlace) {
    auto first = std::make_unique<cThing>();
    auto second = std::make_unique<cThing>();
    cObjectRef<cThing> kept = first.get();
    auto gone = std::make_unique<cObjectRef<cThing>>(first.get());
    cObjectRef<cThing> moved = first.get();
    cObjectRef<cThing> cleared = first.get();
    // The references to first let go in three ways before it dies: one is destroyed, one moves to
    // another object, one is set to null. After that, kept alone must be nulled by the reset.
    gone.reset();
    moved = second.get();
    cleared = nullptr;
    moved = moved;  // naming the same object again changes nothing
    first.reset();
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(cleared.Get(), nullptr);
    EXPECT_EQ(moved.Get(), second.get());
    second.reset();
    EXPECT_EQ(moved.Get(), nullptr);
}

}  // namespace
