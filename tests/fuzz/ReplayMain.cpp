// Replays fuzz harnesses over their seed corpora, so that the ordinary build
// runs every harness over its seeds. The fuzz build links each harness with
// libFuzzer's own main instead.
//
//   fuzz_replay TARGET[=CORPUS]...   CORPUS: a folder (every file below it)
//                                    or one file; the empty input always
//   fuzz_replay --list               the names of the harnesses it holds
//
// Each harness runs in a process of its own, forked from this one, as if it
// were a program of its own: what one leaves behind (a static it fills, a
// sound it starts) never reaches the next, and the leak check at its exit
// looks at it alone. Forking skips what starting a sanitized program costs
// (loading, relocating, mapping the shadow memory). Harnesses run one after
// the other in the order given; every one that fails is named at the end.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/fuzz/ReplayTargets.h"
#include "tests/fuzz/SystemLibraryLeaks.h"  // the harnesses' system library leaks, named once

namespace {

const fuzzreplay::Target* findTarget(const std::string& name) {
    for (const fuzzreplay::Target& target : fuzzreplay::targets()) {
        if (name == target.name) return &target;
    }
    return nullptr;
}

bool replayFile(fuzzreplay::Harness harness, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    harness(bytes.data(), bytes.size());
    return true;
}

// The empty input, then every file of the corpus. -1 when the corpus is
// missing or a file of it does not read, else the count of inputs.
int replayTarget(const fuzzreplay::Target& target, const std::string& corpus) {
    std::fprintf(stderr, "replay: %s%s%s\n", target.name, corpus.empty() ? "" : " over ", corpus.c_str());
    target.harness(nullptr, 0);
    int replayed = 1;
    if (corpus.empty()) return replayed;
    const std::filesystem::path path(corpus);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (!entry.is_regular_file()) continue;
            if (!replayFile(target.harness, entry.path())) return -1;
            ++replayed;
        }
    } else if (std::filesystem::exists(path, ec)) {
        if (!replayFile(target.harness, path)) return -1;
        ++replayed;
    } else {
        std::fprintf(stderr, "replay: no such corpus %s\n", corpus.c_str());
        return -1;
    }
    return replayed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET[=CORPUS]... | --list\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const fuzzreplay::Target& target : fuzzreplay::targets()) std::printf("%s\n", target.name);
        return 0;
    }
    std::vector<std::string> failed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const fuzzreplay::Target* target = findTarget(name);
        if (target == nullptr) {
            std::fprintf(stderr, "replay: no harness named %s (--list names them)\n", name.c_str());
            return 2;
        }
        const std::string corpus = equals == std::string::npos ? "" : arg.substr(equals + 1);
        std::fflush(nullptr);  // what is buffered is written once, not once a process
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("replay: fork");
            return 1;
        }
        if (child == 0) {
            const int replayed = replayTarget(*target, corpus);
            if (replayed >= 0) std::printf("%s: replayed %d inputs\n", target->name, replayed);
            std::exit(replayed < 0 ? 1 : 0);  // exit handlers run: the leak check among them
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (WIFSIGNALED(status)) {
                std::fprintf(stderr, "replay: %s ended by signal %d\n", target->name, WTERMSIG(status));
            } else {
                std::fprintf(stderr, "replay: %s failed (exit code %d)\n", target->name, WEXITSTATUS(status));
            }
            failed.push_back(target->name);
        }
    }
    for (const std::string& name : failed) std::fprintf(stderr, "replay: FAILED %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
}
