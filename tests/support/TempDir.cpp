#include "support/TempDir.h"

#include <atomic>
#include <cctype>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {
namespace {

// "Suite.Name", or "no-test" outside a test; parameterised names carry '/', kept out of paths.
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return name;
}

}  // namespace

TempDir::TempDir() {
    // Several folders of one test (and a test repeated in one process) each get their own.
    static std::atomic<int> serial{0};
    path = std::filesystem::temp_directory_path() /
           ("tarrowin-" + std::to_string(::getpid()) + "-" + TestName() + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace testsupport
