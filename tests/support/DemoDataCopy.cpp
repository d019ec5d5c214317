#include "tests/support/DemoDataCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

// What is written beside a cache: the lock its writers take, and a copy
// being written (the writer's process id follows).
constexpr const char* kLockEnding = ".lock";
constexpr const char* kWritingEnding = ".writing-";

// Writes the cache into a folder of this process's own, renamed into place
// whole, and removes the caches of the program's earlier builds.
bool writeCache(const fs::path& cache) {
    std::error_code ec;
    const fs::path aside = cache.string() + kWritingEnding + std::to_string(::getpid());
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
    const std::string build = cache.filename().string();
    std::vector<fs::path> earlier;
    for (fs::directory_iterator it(cache.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name == build || name == build + kLockEnding;
        if (!ours && name.find(kWritingEnding) == std::string::npos) earlier.push_back(it->path());
    }
    for (const fs::path& path : earlier) fs::remove_all(path, ec);
    return true;
}

// Writes the cache when no process has yet. The processes of a test run
// start side by side: one writes while the others wait on the lock file
// beside the cache, then find its copy. A process that ends while it
// writes leaves no cache (its copy is renamed into place only whole) and
// its lock goes with it.
bool fillCache(const fs::path& cache) {
    std::error_code ec;
    if (fs::is_directory(cache, ec)) return true;
    const std::string lockPath = cache.string() + kLockEnding;
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (lock >= 0 && ::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    const bool filled = fs::is_directory(cache, ec) || writeCache(cache);
    if (lock >= 0) ::close(lock);  // lets the lock go
    return filled;
}

// The running build's cache, filled when no process has yet; empty when
// there is no usable cache.
fs::path filledCache() {
    const fs::path cache = cachedDemoFolder();
    std::error_code ec;
    if (cache.empty() || (fs::create_directories(cache.parent_path(), ec), ec) || !fillCache(cache)) return {};
    return cache;
}

}  // namespace

bool copyDemoData(const std::string& folder, std::string* error) {
    const fs::path cache = filledCache();
    if (!cache.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        fs::copy(cache, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (!ec) return true;
    }
    return writeDemoData(folder, error);
}

std::string demoDataToRead(const std::string& scratch, std::string* error) {
    const fs::path cache = filledCache();
    if (!cache.empty()) return cache.string() + "/";
    return writeDemoData(scratch, error) ? scratch : std::string();
}

}  // namespace testsupport
