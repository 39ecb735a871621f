#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptCommand.h"

namespace engine {

// Reads a play script: one command a line, "TIME COMMAND ARGS", '#' to the end of a line is a
// comment. Commands (coordinates in reference pixels, origin bottom left):
//   tap X Y | hold X Y SECONDS | drag X1 Y1 X2 Y2 SECONDS | aim DX DY [SECONDS]
//   press NAME | screenshot FILE | quit
// The commands come back ordered by time (lines with equal times keep their order).
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        // Empty when the script is good; else names the source, the line and what is wrong.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view text, std::string_view sourceName = "script");
    // A folder, a device, a FIFO or a file longer than kMaxFileSize is refused.
    static Result ParseFile(const std::filesystem::path& file);

    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
    static constexpr double kDefaultAimSeconds = 0.05;
};

}  // namespace engine
