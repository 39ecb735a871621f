/*
 * Checks how command-line words become GameOptions. One test parses valid options and looks at the
 * fields they set and those they leave unset; the other feeds bad input and expects a refusal
 * whose message names the argument.
 */
#include <gtest/gtest.h>

#include "GameOptions.h"

using tarrowin::GameOptions;

TEST(CommandLine, ReadsEveryOption) {
    GameOptions o;
    std::string error;
    ASSERT_TRUE(GameOptions::Parse({"--frames", "120", "--data-dir", "/tmp/x", "--dump", "out.json", "--host-log", "host.jsonl"},
                                   o, error))
        << error;
    EXPECT_EQ(o.hostLog, "host.jsonl");
    EXPECT_EQ(o.frames, 120);
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.dumpFile, "out.json");

    GameOptions s;
    ASSERT_TRUE(GameOptions::Parse({"--seconds", "2.5"}, s, error)) << error;
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(s.seconds, 2.5);
    GameOptions longest;
    // This is the largest run length accepted; the rejection table shows 3.6e7 refused as longer.
    ASSERT_TRUE(GameOptions::Parse({"--seconds", "35791394"}, longest, error)) << error;
    EXPECT_FALSE(s.frames);

    GameOptions seeded;
    ASSERT_TRUE(GameOptions::Parse({"--seed", "42"}, seeded, error)) << error;
    EXPECT_EQ(seeded.seed, 42u);

    GameOptions dated;
    ASSERT_TRUE(GameOptions::Parse({"--date", "2026-12-26"}, dated, error)) << error;
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(dated.date, (engine::CalendarDate{2026, 12, 26}));

    GameOptions developer;
    ASSERT_TRUE(GameOptions::Parse({"--developer-tools", "on"}, developer, error)) << error;
    EXPECT_TRUE(developer.developerTools);

    // An empty argument list is valid and leaves the optional values unset.
    GameOptions none;
    ASSERT_TRUE(GameOptions::Parse({}, none, error));
    EXPECT_FALSE(none.developerTools) << "the shipped game has no testing tools";
    EXPECT_FALSE(none.frames || none.seconds);
    EXPECT_TRUE(none.dataDir.empty() && none.dumpFile.empty() && none.hostLog.empty());
    EXPECT_FALSE(none.seed);
}

TEST(CommandLine, RejectsBadArgumentsNamingThem) {
    // Each row pairs arguments with text the error must contain. The rows cover missing,
    // malformed, out-of-range and empty values, a date of the right form that is no real day,
    // unknown names, repeated options and options that exclude each other.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "-1"}, "--frames: '-1' is not a whole number"},
        {{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
        {{"--frames", "10x"}, "--frames: '10x' is not a whole number"},
        {{"--frames", "99999999999"}, "--frames: '99999999999' is not a whole number"},
        {{"--seconds", "abc"}, "--seconds: 'abc' is not a number of seconds"},
        {{"--seconds", "-2"}, "--seconds: '-2' is not a number of seconds"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds"},
        {{"--seconds", "3.6e7"}, "--seconds: '3.6e7' is more than the longest run, 35791394 seconds"},
        {{"--seed", "x"}, "--seed: 'x' is not a whole number"},
        {{"--date", "2026-02-30"}, "--date: wants a real day as YYYY-MM-DD, not '2026-02-30'"},
        {{"--developer-tools", "yes"}, "--developer-tools: wants on or off, not 'yes'"},
        {{"--dump", ""}, "--dump: the path is empty"},
        {{"--host-log", ""}, "--host-log: the path is empty"},
        {{"--bogus", "1"}, "unknown argument '--bogus'"},
        {{"Game"}, "unknown argument 'Game'"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
    };
    for (const auto& [args, message] : cases) {
        GameOptions o;
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(args, o, error)) << message;
        // A substring search, so the error may carry more text around the expected part.
        EXPECT_NE(error.find(message), std::string::npos) << "expected '" << message << "', got '" << error << "'";
    }
}
