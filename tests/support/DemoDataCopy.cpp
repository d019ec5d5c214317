#include "tests/support/DemoDataCopy.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/demodata/DemoData.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Where the running program's cached copy lives, named by the program's own
// size and modification time so that a rebuilt program (whose demo writer
// may have changed) writes a new one. Empty when the program cannot be found.
fs::path cachedDemoFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = fs::file_size(program, ec);
    if (ec) return {};
    const auto stamp = fs::last_write_time(program, ec);
    if (ec) return {};
    const std::string build = std::to_string(size) + "-" + std::to_string(stamp.time_since_epoch().count());
    return program.parent_path() / "demo-data-cache" / program.filename() / build;
}

// Writes the cache when no process has yet: into a folder of this process's
// own, renamed into place whole. Caches of the program's earlier builds are
// removed.
bool fillCache(const fs::path& cache) {
    std::error_code ec;
    if (fs::is_directory(cache, ec)) return true;
    const fs::path aside = cache.string() + ".writing-" + std::to_string(::getpid());
    fs::remove_all(aside, ec);
    if (!writeDemoData(aside.string(), nullptr)) {
        fs::remove_all(aside, ec);
        return false;
    }
    fs::rename(aside, cache, ec);
    if (ec) {
        // Another process renamed its copy first: use that one.
        fs::remove_all(aside, ec);
        return fs::is_directory(cache, ec);
    }
    std::vector<fs::path> earlier;
    for (fs::directory_iterator it(cache.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (name != cache.filename() && name.string().find(".writing-") == std::string::npos) earlier.push_back(it->path());
    }
    for (const fs::path& path : earlier) fs::remove_all(path, ec);
    return true;
}

}  // namespace

bool copyDemoData(const std::string& folder, std::string* error) {
    const fs::path cache = cachedDemoFolder();
    std::error_code ec;
    if (!cache.empty() && (fs::create_directories(cache.parent_path(), ec), !ec) && fillCache(cache)) {
        fs::create_directories(folder, ec);
        fs::copy(cache, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (!ec) return true;
    }
    return writeDemoData(folder, error);
}

}  // namespace testsupport
