/*
 * Runs the writers into one shared scratch folder, then reads the wanted files back into memory.
 */
#include "tests/support/DemoFileSeeds.h"

#include <fstream>
#include <iterator>

#include "tests/support/ScratchFolder.h"

namespace fuzzcorpus {

bool demoFiles(std::initializer_list<DemoWriter> writers, const std::vector<std::string>& names,
               NumberedFiles& files, std::string* error) {
    files.clear();
    const testsupport::ScratchFolder folder;
    for (const DemoWriter writer : writers) {
        // A failed writer leaves files empty, since nothing is read until all have run.
        if (!writer(folder.path(), error)) return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        std::ifstream in(folder.path() + names[i], std::ios::binary);
        // Unwritten names leave gaps: the positions may be 0 and 2.
        if (!in) continue;
        files.emplace_back(i, std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return true;
}

}  // namespace fuzzcorpus
