/*
 * Stores what the engine logs while a capture lives and answers questions about it. The
 * constructor adds a listener that appends to `entries`, the queries scan that vector, and the
 * destructor removes the listener. A counter shared by the captures decides when the stderr echo
 * is switched.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testsupport {
namespace {

// Captures nest (a fixture's and a test's own); stderr speaks again once the last one is gone.
int liveCaptures = 0;

}  // namespace

LogCapture::LogCapture() : LogCapture({}) {}

LogCapture::LogCapture(std::initializer_list<engine::LogKind> kept) : kinds(kept) {
    // The old count is compared: the outermost capture sees 0 and mutes, one nested in it sees 1
    // and changes nothing.
    if (liveCaptures++ == 0) engine::Log::SetEchoToStderr(false);
    // The listener holds `this`, so it must be removed under this id before the object goes.
    id = engine::Log::AddListener([this](const std::string& text, const std::string&, engine::LogKind kind) {
        // An empty `kinds` means no filter.
        if (kinds.empty() || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) entries.emplace_back(kind, text);
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveListener(id);
    if (--liveCaptures == 0) engine::Log::SetEchoToStderr(true);
}

int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.second == text; }));
}

int LogCapture::CountContaining(const std::string& part) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.second.find(part) != std::string::npos; }));
}

bool LogCapture::Has(engine::LogKind kind, const std::string& text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == kind && e.second == text; });
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& e : entries) texts.push_back(e.second);
    return texts;
}

}  // namespace testsupport
