// meridian-demodata FOLDER: writes the demo data set into FOLDER.
#include <cstdio>
#include <string>

#include "tools/demodata/DemoData.h"

// Passes the one folder argument to writeDemoData and exits with 0 on success or 1 on failure.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        // Here argc == 2 can only mean --help: usage goes to stdout with status 0, otherwise to
        // stderr with 2.
        std::fputs("usage: meridian-demodata FOLDER\n"
                   "  writes a small self-made data set the game starts on (test data only)\n",
                   argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    std::string error;
    if (!writeDemoData(argv[1], &error)) {
        std::fprintf(stderr, "meridian-demodata: %s\n", error.c_str());
        return 1;
    }
    std::printf("demo data written to %s\n", argv[1]);
    return 0;
}
