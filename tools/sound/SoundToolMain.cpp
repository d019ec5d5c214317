// meridian-sound: decode INPUT OUTPUT.wav [--material N]
#include "tools/sound/SoundToolCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return soundtool::runSoundTool(args);
}
