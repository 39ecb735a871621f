#pragma once
#include <filesystem>

namespace testsupport {

// A fresh folder of one test, named after the process and the running test so that parallel
// runs never share one; removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace testsupport
