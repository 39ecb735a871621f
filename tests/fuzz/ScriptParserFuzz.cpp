// The script of touches and commands given with --script.
#include "FuzzSupport.h"
#include "engine/input/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::ScriptParser::Parse(fuzz::Text(data, size), "fuzz.script");
    // A good script is ordered by time; a bad one says where.
    for (std::size_t i = 1; i < result.commands.size(); ++i)
        if (result.commands[i].time < result.commands[i - 1].time) __builtin_trap();
    if (!result.Ok() && result.error.find("fuzz.script") == std::string::npos) __builtin_trap();
    return 0;
}
