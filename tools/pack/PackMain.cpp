// meridian-pack: the resource archive tool.
//   meridian-pack [--keys FILE] pack DIR ARCHIVE
//   meridian-pack [--keys FILE] list ARCHIVE
//   meridian-pack [--keys FILE] extract ARCHIVE DIR
#include <iostream>
#include <string>
#include <vector>

#include "core/ProgramKeys.h"
#include "tools/pack/PackCommands.h"

namespace {

int usage() {
    std::cerr << "usage: meridian-pack [--keys FILE] pack DIR ARCHIVE\n"
                 "       meridian-pack [--keys FILE] list ARCHIVE\n"
                 "       meridian-pack [--keys FILE] extract ARCHIVE DIR\n"
                 "  --keys FILE  keystream constants other than the built-in ones\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--keys") {
        std::string error;
        if (!loadProgramKeysFile(args[1], &error)) {
            std::cerr << "meridian-pack: " << error << "\n";
            return 1;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 3 && args[0] == "pack") return packFolder(args[1], args[2], std::cout, std::cerr);
    if (args.size() == 2 && args[0] == "list") return listArchive(args[1], std::cout, std::cerr);
    if (args.size() == 3 && args[0] == "extract") return extractArchive(args[1], args[2], std::cout, std::cerr);
    return usage();
}
