// meridian-sound: decode INPUT OUTPUT.wav [--material N]
#include <iostream>
#include <string>
#include <vector>

#include "tools/sound/SoundToolCommands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return soundtool::runSoundTool(args, std::cout, std::cerr);
}
