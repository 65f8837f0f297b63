/*
 * Drives the archive builder against real files in the test's temporary folder. Records go into a
 * ".building" file beside the target, and the target changes only when Finish succeeds. The tests
 * cover an abandoned build, a finished one, a folder that refuses new files and a device that is
 * always full. After each failure they look both at the message and at what is left on disk.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;

class ArchiveBuildTest : public GameTest {
protected:
    // Reads in binary so that the bytes compare exactly. A file that cannot be opened reads as an
    // empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static cRecordWriter Record(const char* name) {
        cRecordWriter record(name);
        record.PutU32(1);
        record.PutBytes("x", 1);
        return record;
    }
};

TEST_F(ArchiveBuildTest, TheArchiveChangesOnlyWhenTheBuildIsFinished) {
    const fs::path path = TempDir() / "Gravity.dat";
    // The unnamed stream closes at the end of this statement, so "old" is on disk before the build
    // starts.
    std::ofstream(path) << "old";
    {
        // The inner scope destroys the build without Finish, so its destructor has to remove the
        // temporary file.
        cArchiveBuild build(path.c_str());
        ASSERT_TRUE(Succeeded(build.Add(Record("A"))));
        EXPECT_EQ(Read(path), "old");
        EXPECT_TRUE(fs::exists(path.string() + ".building"));
    }
    EXPECT_EQ(Read(path), "old") << "an unfinished build leaves the archive as it was";
    EXPECT_FALSE(fs::exists(path.string() + ".building"));

    cArchiveBuild build(path.c_str());
    ASSERT_TRUE(Succeeded(build.Add(Record("A"))));
    ASSERT_TRUE(Succeeded(build.Add(Record("B"))));
    ASSERT_TRUE(Succeeded(build.Finish()));
    // Each record is ten bytes: a four-byte 1, the name, the 1 from PutU32 with its low byte
    // first, and "x". The length 20 is given because the text holds zero bytes, at which a plain
    // literal would be cut off.
    EXPECT_EQ(Read(path), std::string("\1\0\0\0A\1\0\0\0x\1\0\0\0B\1\0\0\0x", 20));
    EXPECT_FALSE(fs::exists(path.string() + ".building"));
}

TEST_F(ArchiveBuildTest, AFolderThatCannotBeWrittenSaysSo) {
    fs::path folder = TempDir() / "read-only";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0555);
    // The superuser writes anywhere the permissions say no; a folder of the
    // kernel's refuses everyone.
    if (access(folder.c_str(), W_OK) == 0) folder = "/sys/kernel";
    if (access(folder.c_str(), F_OK) != 0) GTEST_SKIP() << "no folder that refuses new files";
    const std::string path = (folder / "Gravity.dat").string();
    cArchiveBuild build(path.c_str());
    const std::string refused = "Unable to write " + path + ": the folder " + folder.string() + " cannot be written";
    EXPECT_EQ(build.Status().Message(), refused);
    // Every later step gives the same failure and writes nothing.
    EXPECT_EQ(build.Add(Record("A")).Message(), refused);
    EXPECT_EQ(build.Finish().Message(), refused);
    // Gives the folder its write permission back for the cleanup. The path is spelled out again
    // because the variable may point at the kernel's folder by now.
    chmod((TempDir() / "read-only").c_str(), 0755);
}

TEST_F(ArchiveBuildTest, AFullDiskGivesTheReasonAndLeavesNothingBehind) {
    const fs::path path = TempDir() / "Bitmaps.dat";
    // Whatever is written into the temporary file goes to the full device.
    fs::create_symlink("/dev/full", path.string() + ".building");
    cArchiveBuild build(path.c_str());
    ASSERT_TRUE(Succeeded(build.Status()));
    // The record may wait in the stream's buffer; the flush meets the full disk at the latest.
    const cStatus added = build.Add(Record("A"));
    // If Add has already failed, its status is kept; otherwise Finish must report the failure. The
    // expected message is the same either way.
    const cStatus finished = added ? build.Finish() : added;
    EXPECT_EQ(finished.Message(), "Unable to write " + path.string() + ": No space left on device");
    EXPECT_FALSE(fs::exists(path));
    // Asks about the link itself; fs::exists would follow it to the device, which exists whatever
    // the build does.
    EXPECT_FALSE(fs::is_symlink(path.string() + ".building"));
}

}  // namespace
