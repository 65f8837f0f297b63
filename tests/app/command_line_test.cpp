/*
 * Each case hands a list of arguments to Parse, which puts a program name in front and calls
 * ParseCommandLine, and then checks the returned cCommandLine. No state passes from one case to
 * the next, so their order is free. Accepted lines are checked field by field, refused ones only
 * by the Error action. StartsEditor is a second step that reads the parsed line: the action is
 * Play whether or not the editor starts.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

cCommandLine Parse(std::vector<const char*> args) {
    // Takes the place of argv[0]. The array ends at the last argument, without the null pointer
    // that follows main's arguments, so the parser has to go by the count.
    args.insert(args.begin(), "krombit");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    const cCommandLine line = Parse({"--headless", "--frames", "600", "--screenshot", "out.bmp", "--input", "in.txt",
                                     "--data", "/d", "--seed", "42", "--settings", "eight.ini", "--play", "demo.kql"});
    EXPECT_EQ(line.action, cCommandLine::Action::Play);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 600);
    EXPECT_EQ(line.screenshot, "out.bmp");
    EXPECT_EQ(line.inputScript, "in.txt");
    EXPECT_EQ(line.settingsFile, "eight.ini");
    EXPECT_EQ(line.dataFolder, "/d");
    // An assertion, because reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(line.seed.has_value());
    EXPECT_EQ(*line.seed, 42u);
    EXPECT_EQ(line.level, "demo.kql");
}

TEST(CommandLine, RejectsWhatItCannotRead) {
    // The bad frame counts come with --headless, so that the number alone is the cause; "--frames
    // 10" and "--settings eight.ini" are refused for lacking it. 4294967296 is 2^32, one more than
    // 32 unsigned bits hold.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"}, {"--frames", "many", "--headless"}, {"--frames", "-1", "--headless"},
        {"--bogus"}, {"a.kql", "b.kql"}, {"--frames", "10"}, {"--seed", "4294967296"},
        {"--settings", "eight.ini"}, {"--headless", "--settings"},
    };
    for (const auto& args : bad) EXPECT_EQ(Parse(args).action, cCommandLine::Action::Error) << args[0];
}

TEST(CommandLine, HelpAndVersionWin) {
    EXPECT_EQ(Parse({"--window", "--help"}).action, cCommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, cCommandLine::Action::Version);
    EXPECT_TRUE(Parse({"--window", "tower.kql"}).windowed);
    EXPECT_EQ(Parse({"tower.kql"}).level, "tower.kql");
}

TEST(CommandLine, TheEditorStartsUnlessPlayIsAskedFor) {
    const struct {
        std::vector<const char*> args;
        bool editor;
    } cases[] = {
        {{}, true},
        {{"tower.kql"}, true},
        {{"--seed", "3", "--data", "/d", "tower.kql"}, true},
        {{"--play", "tower.kql"}, false},
        {{"--window"}, false},
        {{"tower.kql", "--window"}, false},
        {{"--headless"}, false},
    };
    for (const auto& c : cases) {
        const cCommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, cCommandLine::Action::Play);
        // The empty list has no args[0] to name in the message.
        EXPECT_EQ(StartsEditor(line), c.editor) << (c.args.empty() ? "(nothing)" : c.args[0]);
    }
    EXPECT_EQ(Parse({"tower.kql"}).level, "tower.kql");
    EXPECT_TRUE(Parse({"--play", "tower.kql"}).play);
}

TEST(CommandLine, LevelToolsRunWithoutAWindowAndAlone) {
    const cCommandLine made = Parse({"--new-random", "--seed", "7", "--save", "out.kql", "--data", "/d"});
    EXPECT_EQ(made.action, cCommandLine::Action::NewRandom);
    EXPECT_EQ(made.save, "out.kql");
    ASSERT_TRUE(made.seed.has_value());
    EXPECT_EQ(*made.seed, 7u);
    const cCommandLine checked = Parse({"--check-level", "tower.kql"});
    EXPECT_EQ(checked.action, cCommandLine::Action::CheckLevel);
    EXPECT_EQ(checked.checkLevel, "tower.kql");
    // --headless is accepted beside a level tool, but adding --frames to it is an error, as the
    // last entry below shows.
    EXPECT_EQ(Parse({"--headless", "--check-level", "tower.kql"}).action, cCommandLine::Action::CheckLevel);

    // --new-random and --save need each other, and neither tool goes with the other, with --play
    // or with --window.
    const std::vector<std::vector<const char*>> bad = {
        {"--new-random"},
        {"--save", "out.kql"},
        {"--new-random", "--save"},
        {"--check-level"},
        {"--new-random", "--save", "a.kql", "--check-level", "b.kql"},
        {"--new-random", "--save", "a.kql", "--play", "demo.kql"},
        {"--check-level", "a.kql", "--window"},
        {"--check-level", "a.kql", "--headless", "--frames", "10"},
    };
    for (const auto& args : bad) EXPECT_EQ(Parse(args).action, cCommandLine::Action::Error) << args.back();
}
