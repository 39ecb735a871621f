/*
 * Turns the text of a play script into a list of commands sorted by time. Parse cuts the text into
 * lines, strips comments and blanks, reads the time and the command name, then checks the
 * arguments for that command. The first bad line ends the parse with an error and no commands, so
 * a caller gets the whole script or nothing. ParseFile limits how much it reads and hands the text
 * to Parse.
 */
#include "engine/input/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// The result points into the caller's text and must not outlive it. '\r' counts as blank, so lines
// ending in CRLF parse alike.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Splits off the next word; `rest` keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
    // For "tap 10 20" the word is "tap" and rest becomes " 10 20"; an empty word means the line is
    // used up.
    rest = Trim(rest);
    const auto end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

// The whole word must be a finite number: "1.5s" leaves the "s" over, "inf" parses but is not
// finite, and an empty word holds no number, so all three are refused.
std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads exactly `min`..`max` numbers from the rest of the line.
std::optional<std::vector<double>> Numbers(std::string_view rest, std::size_t min, std::size_t max) {
    std::vector<double> values;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
        auto v = Number(w);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    if (values.size() < min || values.size() > max) return std::nullopt;
    return values;
}

}  // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view text, std::string_view sourceName) {
    Result result;
    int lineNumber = 0;
    std::size_t start = 0;
    // The <= gives the text after the last newline its turn, even when empty; start then becomes
    // size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut comes before any parsing, so a name or file cannot hold '#': "press Shop #2"
        // presses "Shop".
        std::string_view line = raw.substr(0, raw.find('#'));
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](std::string_view why) {
            result.commands.clear();
            result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + std::string(why) + ": " +
                           std::string(Trim(raw));
            return result;
        };

        std::string_view rest = line;
        const auto time = Number(NextWord(rest));
        if (!time || *time < 0.0) return fail("the line must start with a time in seconds (0 or more)");
        const std::string_view name = NextWord(rest);
        ScriptCommand c;
        c.line = lineNumber;
        c.time = *time;
        if (name == "tap") {
            const auto v = Numbers(rest, 2, 2);
            if (!v) return fail("tap takes X Y");
            c.kind = ScriptCommandKind::Tap;
            c.from = {(*v)[0], (*v)[1]};
        } else if (name == "hold") {
            const auto v = Numbers(rest, 3, 3);
            if (!v || (*v)[2] < 0.0) return fail("hold takes X Y SECONDS (0 or more)");
            c.kind = ScriptCommandKind::Hold;
            c.from = {(*v)[0], (*v)[1]};
            c.seconds = (*v)[2];
        } else if (name == "drag") {
            const auto v = Numbers(rest, 5, 5);
            if (!v || (*v)[4] < 0.0) return fail("drag takes X1 Y1 X2 Y2 SECONDS (0 or more)");
            c.kind = ScriptCommandKind::Drag;
            c.from = {(*v)[0], (*v)[1]};
            c.to = {(*v)[2], (*v)[3]};
            c.seconds = (*v)[4];
        } else if (name == "aim") {
            const auto v = Numbers(rest, 2, 3);
            if (!v || (v->size() == 3 && (*v)[2] < 0.0)) return fail("aim takes DX DY [SECONDS]");
            // ScriptPlayer normalises the direction, and a zero vector has no length to divide by.
            if ((*v)[0] == 0.0 && (*v)[1] == 0.0) return fail("aim needs a direction other than 0 0");
            c.kind = ScriptCommandKind::Aim;
            c.from = {(*v)[0], (*v)[1]};
            c.seconds = v->size() == 3 ? (*v)[2] : kDefaultAimSeconds;
        } else if (name == "press" || name == "screenshot") {
            // The rest of the line is one argument, so names with spaces need no quotes.
            const std::string_view arg = Trim(rest);
            if (arg.empty()) return fail(name == "press" ? "press takes the NAME of a button's object" : "screenshot takes a FILE");
            c.kind = name == "press" ? ScriptCommandKind::Press : ScriptCommandKind::Screenshot;
            c.text = std::string(arg);
        } else if (name == "quit") {
            if (!Trim(rest).empty()) return fail("quit takes nothing");
            c.kind = ScriptCommandKind::Quit;
        } else if (name.empty()) {
            return fail("a command must follow the time");
        } else {
            return fail("unknown command \"" + std::string(name) + "\"");
        }
        result.commands.push_back(std::move(c));
    }
    // ScriptPlayer walks the list forward and stops at the first command not yet due, so a late
    // one placed early would hold back those after it.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::filesystem::path& file) {
    Result r;
    std::error_code ec;
    // With an error code the call does not throw on a file system error; a missing file goes on to
    // the open below, which reports it.
    const auto status = std::filesystem::status(file, ec);
    // A folder reads as an empty script and a device or a FIFO may never end.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        r.error = file.string() + ": not a regular file";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.error = file.string() + ": cannot read the script";
        return r;
    }
    // One byte over the limit is enough to tell: 4194304 bytes pass, 4194305 are refused, and no
    // more than that is asked for.
    std::string text(kMaxFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) {
        r.error = file.string() + ": longer than " + std::to_string(kMaxFileSize / (1024 * 1024)) + " MiB; not a script";
        return r;
    }
    return Parse(text, file.string());
}

}  // namespace engine
