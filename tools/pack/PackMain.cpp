// meridian-pack: the resource archive tool.
//   meridian-pack [--keys FILE] pack DIR ARCHIVE
//   meridian-pack [--keys FILE] list ARCHIVE
//   meridian-pack [--keys FILE] extract ARCHIVE DIR
//   meridian-pack --help | --version
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackCommands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runPackTool(args, std::cout, std::cerr);
}
