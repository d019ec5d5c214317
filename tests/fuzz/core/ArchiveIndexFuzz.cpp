// The archive reader on arbitrary files: open, walk the index, look names up
// and read every member. The keystream constants are set so that scrambling
// is the identity, letting the fuzzer reach the index and the blocks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/files/OstrelResource.h"
#include "core/save/ProgramKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/meridian-archive-fuzz-" + std::to_string(::getpid()) + ".bin";
    static bool keysSet = [] {
        ProgramKeys keys = ProgramKeys::defaults();
        keys.archiveSeed = 0;
        keys.archiveMultiplier = 0;
        keys.archiveIncrement = 0;
        setProgramKeys(keys);
        return true;
    }();
    (void)keysSet;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);

    OstrelResource archive;
    archive.open(path);
    const uint32_t count = archive.entryCount();
    for (uint32_t i = 0; i < count && i < 64; ++i) {
        const std::string name = archive.entryName(i);
        ArchiveEntry entry;
        archive.find(name, entry);
        size_t length = 0;
        std::free(archive.read(name, &length));
    }
    for (const char* name : {"", "a", "Game/common/Item.bin", "zzzz"}) {
        size_t length = 0;
        std::free(archive.read(name, &length));
    }
    std::remove(path.c_str());
    return 0;
}
