/*
 * Checks how an animatable steps through the frames queued on it. The fixture builds one type with
 * five named frames, finds them again by bitmap name and moves the clock by hand. Run alternates
 * clock steps and updates and spells the frames shown as a string, which the tests compare. A test
 * starts from a fresh object, so the first letter is the frame shown at once, before any time has
 * passed.
 */
#include <string>

#include "assets/images.h"
#include "defs/properties.h"
#include "objects/animatable.h"
#include "services/game_clock.h"
#include "tests/support/game_test.h"

namespace {

// Frames A, B, C (10 ticks each) with the empty label, then X, Y labelled FLY.
class AnimationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        type = new cProperties("T");
        for (const char* name : {"A", "B", "C", "X", "Y"}) {
            cBMP* bitmap = new cBMP(name, 4, 4, 254);
            bitmap->InsertLast(&gImages.list);
            cImage* frame = new cImage(&type->frames, bitmap, name[0] >= 'X' ? "FLY" : "");
            frame->delay = 10;
        }
    }
    void TearDown() override {
        GameTest::TearDown();
    }
    const cImage* Frame(const char* name) {
        for (cImage* f = First<cImage>(type->frames); f; f = NextOf(f))
            if (f->bitmap->name == name) return f;
        return nullptr;
    }
    void Ticks(int ticks) { AdvanceClock(ticks * 16); }
    static std::string Shown(const cAnimatable& a) { return a.image ? a.image->bitmap->name : "-"; }
    // Updates every `every` ticks and writes down the frame after each.
    std::string Run(cAnimatable& a, int updates, int every) {
        // The frame already showing comes first, so the string has updates + 1 letters; a dash
        // stands for no image.
        std::string out = Shown(a);
        for (int i = 0; i < updates; ++i) {
            Ticks(every);
            EXPECT_EQ(a.Update(), 1);
            out += Shown(a);
        }
        return out;
    }

    cProperties* type = nullptr;
};

TEST_F(AnimationTest, LateUpdatesNeverSkipFrames) {
    cAnimatable a(type);
    a.PlaySequence(Frame("A"), Frame("C"), 0);
    // A is due at tick 10, but the first update comes at 25 and shows B, which counts its own 10
    // ticks from there. The update at 50 shows C, and at 75 nothing is queued, so C stays.
    EXPECT_EQ(Run(a, 3, 25), "ABCC");
    cAnimatable b(type);
    b.PlaySequence(Frame("A"), Frame("C"), 0);
    EXPECT_EQ(Run(b, 2, 1000), "ABC");  // one frame per update, however late
}

TEST_F(AnimationTest, FramesWaitForTheirDelay) {
    cAnimatable a(type);
    a.PlaySequence(Frame("A"), Frame("C"), 0);
    // Updates fall at ticks 5, 10, 15 and 20: B comes at 10, exactly when A is due, and C at 20.
    EXPECT_EQ(Run(a, 4, 5), "AABBC");
}

TEST_F(AnimationTest, LoopingNeedsTwoDifferentEnds) {
    cAnimatable two(type);
    two.PlaySequence(Frame("X"), Frame("Y"), 1);
    EXPECT_EQ(Run(two, 5, 10), "XYXYXY");
    cAnimatable one(type);
    // With the same frame at both ends the loop request has no effect: X stays and the queue is
    // left empty.
    one.PlaySequence(Frame("X"), Frame("X"), 1);
    EXPECT_EQ(Run(one, 3, 10), "XXXX");
    EXPECT_EQ(one.frameQueue, nullptr);
}

TEST_F(AnimationTest, QueueingAddsBehindWaitingFrames) {
    cAnimatable a(type);
    a.PlaySequence(Frame("A"), Frame("B"), 0);
    // The lower-case name finds the frames labelled FLY, so case does not matter. They go behind
    // B, which is still waiting, instead of replacing it.
    a.PlayNamedSequence("fly", 0);
    EXPECT_EQ(Run(a, 3, 10), "ABXY");
}

TEST_F(AnimationTest, BackwardLastFrameAndNamedSequences) {
    cAnimatable back(type);
    back.PlaySequenceBackward(Frame("A"), Frame("C"));
    EXPECT_EQ(Run(back, 2, 10), "CBA");
    cAnimatable last(type);
    last.ShowLastFrame(Frame("A"), Frame("C"));
    EXPECT_EQ(Shown(last), "C");
    cAnimatable all(type);
    // A null name takes all five frames in list order, whatever their label.
    all.PlayNamedSequence(nullptr, 0);
    EXPECT_EQ(Run(all, 4, 10), "ABCXY");
    cAnimatable none(type);
    none.PlayNamedSequence("SWIM", 1);  // no such frames: nothing shown
    EXPECT_EQ(Run(none, 1, 10), "--");
}

TEST_F(AnimationTest, QueueingNoneClearsADueImage) {
    cAnimatable a(type);
    a.QueueFrame(Frame("A"));
    a.QueueFrame(nullptr);  // A not due yet: waits
    EXPECT_EQ(Shown(a), "A");
    EXPECT_EQ(Run(a, 1, 10), "A-");
    EXPECT_EQ(a.left, a.x);  // the box collapses to the position
}

TEST_F(AnimationTest, DueTickCountsFromTheFrameShown) {
    cAnimatable a(type);
    // Moves the clock off the tick the object was made in, so a due tick counted from construction
    // would come out 3 too low.
    Ticks(3);
    a.QueueFrame(Frame("A"));
    EXPECT_EQ(a.frameDueTick, ReadTicks() + 10);
}

}  // namespace
