/*
 * Feeds play scripts to the parser as text and as files and checks the resulting commands or the
 * error. A good script gives a list ordered by time in which each command remembers its source
 * line. One bad line rejects the whole script, with an error naming the script and the line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/input/ScriptParser.h"
#include "support/TempDir.h"

using namespace engine;

TEST(ScriptParser, ReadsEveryCommand) {
    const auto r = ScriptParser::Parse(
        "# warm-up\n"
        "0.5 tap 540 960\n"
        "\n"
        "1 hold 100.5 200 0.25   # a short hold\n"
        "2 drag 10 20 30 40 1.5\n"
        "3 aim 1 -1\n"
        "3.5 aim 0 1 0.4\n"
        "4 press Start Button\n"
        "5 screenshot out/hero aiming.png\n"
        "6 quit\n",
        "play.txt");
    ASSERT_TRUE(r.Ok()) << r.error;
    using K = ScriptCommandKind;
    const std::vector<ScriptCommand> expected = {
        {2, 0.5, K::Tap, {540, 960}, {}, 0.0, ""},
        {4, 1.0, K::Hold, {100.5f, 200}, {}, 0.25, ""},
        {5, 2.0, K::Drag, {10, 20}, {30, 40}, 1.5, ""},
        {6, 3.0, K::Aim, {1, -1}, {}, ScriptParser::kDefaultAimSeconds, ""},
        {7, 3.5, K::Aim, {0, 1}, {}, 0.4, ""},
        {8, 4.0, K::Press, {}, {}, 0.0, "Start Button"},
        {9, 5.0, K::Screenshot, {}, {}, 0.0, "out/hero aiming.png"},
        {10, 6.0, K::Quit, {}, {}, 0.0, ""},
    };
    EXPECT_EQ(r.commands, expected);
}

TEST(ScriptParser, OrdersByTimeKeepingTheOrderOfEqualTimes) {
    const auto r = ScriptParser::Parse("2 quit\n1 press A\n1 press B\n0 tap 1 2");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[1].text, "A");
    EXPECT_EQ(r.commands[2].text, "B");
    EXPECT_EQ(r.commands[3].kind, ScriptCommandKind::Quit);
}

TEST(ScriptParser, MalformedLineStopsTheWholeScriptNamingTheLine) {
    const char* bad[] = {
        "tap 1 2",                 // no time
        "-1 tap 1 2",              // negative time
        "nan tap 1 2",             // not a number
        "1",                       // no command
        "1 jump 3 4",              // unknown command
        "1 tap 1",                 // too few
        "1 tap 1 2 3",             // too many
        "1 tap 1 x",               // not a number
        "1 tap 1 2x",              // trailing junk
        "1 hold 1 2 -0.5",         // negative seconds
        "1 drag 1 2 3 4",          // no seconds
        "1 aim 0 0",               // no direction
        "1 aim 1 1 0.1 9",         // too many
        "1 press",                 // no name
        "1 screenshot   # later",  // no file
        "1 quit now",              // quit takes nothing
    };
    for (const char* line : bad) {
        const std::string text = std::string("0 tap 10 10\n# fine so far\n") + line + "\n3 quit\n";
        const auto r = ScriptParser::Parse(text, "play.txt");
        EXPECT_FALSE(r.Ok()) << line;
        EXPECT_TRUE(r.commands.empty()) << line;
        EXPECT_NE(r.error.find("play.txt:3: "), std::string::npos) << r.error;
        // The error quotes the line as written, with its trailing comment.
        EXPECT_NE(r.error.find(line), std::string::npos) << r.error;
    }
}

TEST(ScriptParser, AFileThatCannotBeAScriptIsAnError) {
    const testsupport::TempDir folder;
    const std::filesystem::path& dir = folder.Path();
    const std::filesystem::path huge = dir / "huge.txt";
    // The content would pass as one long comment, so only its size, one byte over the limit, can
    // be the reason to refuse it.
    std::ofstream(huge) << std::string(ScriptParser::kMaxFileSize + 1, '#');
    // The directory and the device must be refused by their type: /dev/zero never ends, so reading
    // it first would not return.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {"/nonexistent/play.txt", "/nonexistent/play.txt: cannot read the script"},
        {dir, ": not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {huge, "huge.txt: longer than 4 MiB; not a script"},
    };
    for (const auto& [file, error] : cases) {
        const auto r = ScriptParser::ParseFile(file);
        EXPECT_FALSE(r.Ok()) << file;
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    }
}
