// meridian-pack's input readers on any bytes: an archive file and a keys
// file come from the input (tests/support/FuzzFileSet.h). The archive is
// described, listed and extracted, and listed again under the keys file,
// as the tool's command lines do. Every command ends with an exit code of
// 0 or 1, and extracting writes nothing outside its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/save/ProgramKeys.h"
#include "tests/support/FuzzFileSet.h"
#include "tools/pack/PackCommands.h"

namespace {

const std::vector<std::string> kToolFiles = {"input/resources.bin", "input/keys.txt"};

void expectDone(int code) {
    if (code != 0 && code != 1) std::abort();
}

// Every file under root, made relative to it, stays below it.
void expectInside(const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path at = std::filesystem::weakly_canonical(it->path(), error);
        const std::string relative = at.lexically_relative(base).string();
        if (relative.empty() || relative.rfind("..", 0) == 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("packtool-fuzz");
    const std::filesystem::path& root = folder.path();
    folder.write(kToolFiles, fuzzfiles::decode(data, size, kToolFiles.size()));
    const std::string archive = (root / kToolFiles[0]).string();
    const std::string keys = (root / kToolFiles[1]).string();
    const std::filesystem::path extracted = root / "extracted";
    std::error_code ignored;
    std::filesystem::remove_all(extracted, ignored);

    std::ostringstream out;
    std::ostringstream err;
    describeArchiveFault(archive);
    expectDone(runPackTool({"list", archive}, out, err));
    expectDone(runPackTool({"extract", archive, extracted.string()}, out, err));
    expectInside(extracted);
    expectDone(runPackTool({"--keys", keys, "list", archive}, out, err));
    setProgramKeys(ProgramKeys::defaults());
    std::filesystem::remove_all(extracted, ignored);
    return 0;
}
