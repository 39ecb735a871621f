#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

// What reached the log while it lives, with stderr kept quiet. Made with kinds, it keeps only
// entries of those kinds. The listener goes with it on every path out of a test, an ASSERT's too.
class LogCapture {
public:
    LogCapture();
    explicit LogCapture(std::initializer_list<engine::LogKind> kept);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& text) const;
    int CountContaining(const std::string& part) const;
    bool Has(const std::string& text) const { return Count(text) > 0; }
    bool Has(engine::LogKind kind, const std::string& text) const;
    bool HasError(const std::string& text) const { return Has(engine::LogKind::Error, text); }
    // The texts kept, in order.
    std::vector<std::string> Texts() const;
    void Clear() { entries.clear(); }

    std::vector<std::pair<engine::LogKind, std::string>> entries;

private:
    std::vector<engine::LogKind> kinds;
    int id = 0;
};

}  // namespace testsupport
