/*
 * Matches arguments against a table of options and hands each value to that option's own callback.
 * AddOption fills the table, Parse walks the arguments as name and value pairs, and Usage prints
 * the table in the order it was filled. The first error ends parsing, and values applied before it
 * stay applied.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>

namespace tarrowin {

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, Apply apply) {
    options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) const {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        for (const auto& o : options)
            if (o.name == arg) option = &o;
        if (!option) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (!seen.insert(arg).second) {
            error = arg + " is given twice";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value (" + option->valueName + ")";
            return false;
        }
        std::string why;
        // The increment consumes the value, so the loop's own step lands on the next name.
        // Whatever follows a name is its value, even text that looks like an option: `--dump
        // --seed` passes `--seed` to `--dump`.
        if (!option->apply(args[++i], why)) {
            error = arg + ": " + why;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage(std::string_view program) const {
    std::string usage = "usage: " + std::string(program);
    for (const auto& o : options) usage += " [" + o.name + " " + o.valueName + "]";
    usage += "\n";
    for (const auto& o : options) {
        std::string left = "  " + o.name + " " + o.valueName;
        // Without the check, resize would cut long entries: `  --frames N` grows from 12 to 24
        // characters, while `  --developer-tools on|off` keeps its 26.
        if (left.size() < 24) left.resize(24, ' ');
        usage += left + " " + o.help + "\n";
    }
    return usage;
}

bool CommandLine::ParseCount(const std::string& text, int& out, std::string& error) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: `12x` stops at the x, and 3000000000 sets ec because it
    // overflows int. `out` is untouched on failure.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
        error = "'" + text + "' is not a whole number of 0 or more";
        return false;
    }
    out = value;
    return true;
}

bool CommandLine::ParseSeconds(const std::string& text, double& out, std::string& error) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads `inf` and `nan`, and nan passes the `value < 0` test, hence isfinite.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
        error = "'" + text + "' is not a number of seconds of 0 or more";
        return false;
    }
    out = value;
    return true;
}

}  // namespace tarrowin
