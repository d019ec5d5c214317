// Seed corpora of the fuzz targets: tests/fuzz/<folder>/corpus/<Target>/ in
// the source tree, one input a file, which every ordinary build replays
// through its target. A seed generator test builds its seeds in code (for
// scripts, with tests/support/ScriptAssembler.h) and passes each to
// syncCorpusFile: with MERIDIAN_WRITE_CORPUS=1 in the environment the file
// is (re)written; otherwise a seed that is missing or differs from what the
// test builds is reported, so a corpus never drifts from the code that made
// it. Header-only.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzcorpus {

// The seed folder of a target, under the source tree that ctest names in
// MERIDIAN_SOURCE_DIR; empty when the variable is not set.
inline std::filesystem::path corpusFolder(const std::string& folder, const std::string& target) {
    const char* root = std::getenv("MERIDIAN_SOURCE_DIR");
    if (root == nullptr || *root == '\0') return {};
    return std::filesystem::path(root) / "tests" / "fuzz" / folder / "corpus" / target;
}

// A seed's name is a plain file name: no folder part, not "." or "..".
inline bool isSeedName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Writes bytes as dir/name (dir made when missing) through a temporary file
// renamed into place. False, with error set, when it cannot.
inline bool writeCorpusFile(const std::filesystem::path& dir, const std::string& name,
                            const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    auto failed = [error](const std::string& message) {
        if (error != nullptr) *error = message;
        return false;
    };
    if (!isSeedName(name)) return failed("bad seed name '" + name + "'");
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    const std::filesystem::path target = dir / name;
    const std::filesystem::path temporary = dir / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, code);
            return failed("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, target, code);
    if (code) {
        std::filesystem::remove(temporary, code);
        return failed("cannot rename " + temporary.string() + " to " + target.string());
    }
    return true;
}

inline bool writingCorpus() {
    const char* flag = std::getenv("MERIDIAN_WRITE_CORPUS");
    return flag != nullptr && std::string(flag) == "1";
}

// Writes the seed when MERIDIAN_WRITE_CORPUS=1, otherwise compares it with
// the file. Empty when the file holds the seed (or was written), else what
// is wrong.
inline std::string syncCorpusFile(const std::filesystem::path& dir, const std::string& name,
                                  const std::vector<uint8_t>& bytes) {
    if (writingCorpus()) {
        std::string error;
        return writeCorpusFile(dir, name, bytes, &error) ? std::string() : error;
    }
    const std::filesystem::path path = dir / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return "seed " + path.string() + " is missing (MERIDIAN_WRITE_CORPUS=1 writes it)";
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stored != bytes) return "seed " + path.string() + " is out of date (MERIDIAN_WRITE_CORPUS=1 rewrites it)";
    return {};
}

}  // namespace fuzzcorpus
