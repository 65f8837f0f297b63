// Steady play allocates nothing: every block the frame loop needs comes from
// a pool or from memory kept since an earlier frame. This program counts the
// blocks through its own global operator new, which only it replaces.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include <filesystem>
#include <string>

#include "replay/replay_writer.h"
#include "tests/support/play_scenes.h"

namespace {

// The sanitizer build takes list nodes from the system on purpose, to see
// leaks; only the real build is counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kNodesFromSystem = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kNodesFromSystem = true;
#else
constexpr bool kNodesFromSystem = false;
#endif
#else
constexpr bool kNodesFromSystem = false;
#endif

bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (gCounting) ++gAllocations;
    if (size == 0) size = 1;
    void* block = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size);
    if (!block) throw std::bad_alloc();
    return block;
}

// Allocations per frame over `frames` frames of the scene.
double AllocationsPerFrame(cPlayScene& scene, int frames) {
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < frames; ++i) scene.Frame();
    gCounting = false;
    return static_cast<double>(gAllocations) / frames;
}

// Long enough for every pool to reach the size the scene needs: on the
// demo level the black hole wakes late and then pushes at many objects.
constexpr int kBusyWarmUpFrames = 600;
constexpr int kQuietWarmUpFrames = 1800;
constexpr int kCountedFrames = 1200;

TEST(FrameAllocations, BusyPlayAllocatesNothingAfterWarmUp) {
    if (kNodesFromSystem) GTEST_SKIP() << "list nodes come from the system in this build";
    cBusyScene scene(KQ_DATA_DIR);
    for (int i = 0; i < kBusyWarmUpFrames; ++i) scene.Frame();
    const double perFrame = AllocationsPerFrame(scene, kCountedFrames);
    std::printf("busy play: %.3f allocations per frame\n", perFrame);
    EXPECT_EQ(perFrame, 0.0);
}

TEST(FrameAllocations, QuietPlayAllocatesNothingAfterWarmUp) {
    if (kNodesFromSystem) GTEST_SKIP() << "list nodes come from the system in this build";
    cQuietScene scene(KQ_DATA_DIR);
    for (int i = 0; i < kQuietWarmUpFrames; ++i) scene.Frame();
    const double perFrame = AllocationsPerFrame(scene, kCountedFrames);
    std::printf("quiet play: %.3f allocations per frame\n", perFrame);
    EXPECT_EQ(perFrame, 0.0);
}

// Recording a game costs no allocation either: the step's changes go into
// a block kept since the start, and the block goes to the file as it is.
TEST(FrameAllocations, RecordingAllocatesNothing) {
    if (kNodesFromSystem) GTEST_SKIP() << "list nodes come from the system in this build";
    cBusyScene scene(KQ_DATA_DIR);
    cReplayHeader header;
    header.setup.level = "TYPE=KROMBIT LEVEL;";
    for (int slot = 0; slot < 8; ++slot) header.setup.participants.push_back({slot, ControllerKindOfSlot(slot), "P"});
    const std::string path = (std::filesystem::temp_directory_path() / "kqtest-recording.kqr").string();
    cReplayWriter writer;
    ASSERT_TRUE(writer.Begin(path, header));
    cInputRecord record;
    gAllocations = 0;
    gCounting = true;
    for (int step = 0; step < kCountedFrames; ++step) {
        for (int slot = 0; slot < 8; ++slot)
            record.participants[slot].buttons = static_cast<uint8_t>((step / (slot + 2)) & (slot == 3 ? 3 : 31));
        record.participants[3].dx = static_cast<int16_t>(step % 7 - 3);
        writer.Step(record);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    writer.Finish(-1, 0);
    std::filesystem::remove(path);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
