/*
 * Turns the command line into a GameOptions by building a CommandLine whose callbacks write
 * straight into the struct. Parser registers the options, each with its own check, and Parse runs
 * them and then applies the one rule that spans two options. Callbacks run in argument order, so
 * after a failure the struct may already hold the values that came earlier.
 */
#include "GameOptions.h"

#include <string>

namespace tarrowin {
namespace {
// Refuses an empty value because an empty path in GameOptions means the option was not given;
// `--dump ""` would otherwise silently write no dump. Whether the path exists is not checked here.
bool Path(const std::string& value, std::filesystem::path& out, std::string& error) {
    if (value.empty()) {
        error = "the path is empty";
        return false;
    }
    out = value;
    return true;
}
}  // namespace

// The callbacks hold a reference to `o`, so it must outlive the returned parser and stay where it
// is.
CommandLine GameOptions::Parser(GameOptions& o) {
    CommandLine parser;
    parser.AddOption("--frames", "N", "run N frames (headless: of 1/60 s each), then quit",
                     [&o](const std::string& v, std::string& e) {
                         // Parsing into a local leaves `o.frames` unset on failure. `--frames 0`
                         // sets it to 0, which is distinct from not giving the option.
                         int n = 0;
                         if (!CommandLine::ParseCount(v, n, e)) return false;
                         o.frames = n;
                         return true;
                     });
    parser.AddOption("--seconds", "S", "run S seconds (headless: of game time at 60 frames a second), then quit",
                     [&o](const std::string& v, std::string& e) {
                         double s = 0;
                         if (!CommandLine::ParseSeconds(v, s, e)) return false;
                         // The limit is 2147483647 / 60 in whole numbers, 35791394 seconds. At 60
                         // frames a second that is 2147483640 frames, which still fits an int; one
                         // second more would not.
                         if (s > kMaxSeconds) {
                             e = "'" + v + "' is more than the longest run, " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
                             return false;
                         }
                         o.seconds = s;
                         return true;
                     });
    parser.AddOption("--data-dir", "DIR", "where prefs.db and the persistent data live",
                     [&o](const std::string& v, std::string& e) { return Path(v, o.dataDir, e); });
    parser.AddOption("--dump", "FILE", "at exit, write the scene tree as JSON to FILE",
                     [&o](const std::string& v, std::string& e) { return Path(v, o.dumpFile, e); });
    parser.AddOption("--script", "FILE", "play the touches and commands of FILE (see the README)",
                     [&o](const std::string& v, std::string& e) { return Path(v, o.scriptFile, e); });
    parser.AddOption("--screenshot", "FILE", "write a PNG of the next rendered frame to FILE",
                     [&o](const std::string& v, std::string& e) { return Path(v, o.screenshotFile, e); });
    parser.AddOption("--host-log", "FILE", "write every call the game makes into the host to FILE, one JSON object a line",
                     [&o](const std::string& v, std::string& e) { return Path(v, o.hostLog, e); });
    parser.AddOption("--seed", "N", "seed every random draw with N (headless runs default to a fixed seed)",
                     [&o](const std::string& v, std::string& e) {
                         int n = 0;
                         if (!CommandLine::ParseCount(v, n, e)) return false;
                         // ParseCount has already limited n to 0 through 2147483647, so the cast
                         // to unsigned keeps the value.
                         o.seed = static_cast<std::uint32_t>(n);
                         return true;
                     });
    parser.AddOption("--date", "YYYY-MM-DD", "play on this local date instead of the device's",
                     [&o](const std::string& v, std::string& e) {
                         // The parsed result goes straight into the option, so a bad date leaves
                         // it empty and that same emptiness is reported as the failure.
                         o.date = engine::Calendar::Parse(v);
                         if (!o.date) e = "wants a real day as YYYY-MM-DD, not '" + v + "'";
                         return o.date.has_value();
                     });
    parser.AddOption("--developer-tools", "on|off",
                     "offer the testing tools (the debug panel, the check-in's next day); off by default",
                     [&o](const std::string& v, std::string& e) {
                         // The match is exact, so `On` or `1` is refused rather than read as off
                         // by the comparison below.
                         if (v != "on" && v != "off") {
                             e = "wants on or off, not '" + v + "'";
                             return false;
                         }
                         o.developerTools = v == "on";
                         return true;
                     });
    return parser;
}

bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
    if (!Parser(options).Parse(args, error)) return false;
    // This waits until all arguments are read, so the order of the two does not matter. It tests
    // presence, not value: `--frames 0 --seconds 5` is refused too.
    if (options.frames && options.seconds) {
        error = "give --frames or --seconds, not both";
        return false;
    }
    return true;
}

}  // namespace tarrowin
