#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowin {

// "--name value" options; each option checks and stores its own value, so that a new option is
// one AddOption call.
class CommandLine {
public:
    // Returns false with `error` set when the value is malformed.
    using Apply = std::function<bool(const std::string& value, std::string& error)>;

    void AddOption(std::string name, std::string valueName, std::string help, Apply apply);
    // False with `error` naming the argument when it is unknown, lacks its value, is given twice
    // or its value is malformed.
    bool Parse(const std::vector<std::string>& args, std::string& error) const;
    std::string Usage(std::string_view program) const;

    // Value checks the options share.
    static bool ParseCount(const std::string& text, int& out, std::string& error);
    static bool ParseSeconds(const std::string& text, double& out, std::string& error);

private:
    struct Option {
        std::string name;
        std::string valueName;
        std::string help;
        Apply apply;
    };
    std::vector<Option> options;
};

}  // namespace tarrowin
