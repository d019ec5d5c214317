#pragma once

// A fresh temporary folder for one test, removed with its files afterwards.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace enginetest {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) != nullptr) _path = tmpl + "/";
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends in "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace enginetest
