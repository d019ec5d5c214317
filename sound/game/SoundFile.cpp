/*
 * Names a sound bank file from a number and a kind and keeps its bytes in a heap buffer that the
 * object owns. create runs load at once, and load frees earlier bytes before it reads, so calling
 * it again is a reload. When neither the archive nor the disk gives bytes, data stays null and
 * size 0.
 */
#include "sound/game/SoundFile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"

namespace {

// Keys of the effects stopped when replaced on their channel: the effect
// number, plus 256 for effects of the battle set.
constexpr int soundInfoTable[] = {
    65,  70,  71,  75,  80,  84,  88,  93,  94,  98,  100, 105, 108, 117, 134, 136, 146, 147, 155, 160, 161,
    162, 167, 175, 180, 187, 190, 191, 192, 195, 207, 216, 224, 225, 226, 232, 233, 240, 254, 328, 340, 342,
    350, 375, 401, 414, 424, 428, 433, 439, 446,
};

}  // namespace

SoundFile::~SoundFile() { freeData(); }

SoundFile* SoundFile::create(int number, int kind) {
    auto* file = new SoundFile;
    file->number = number;
    file->kind = kind;
    file->load();
    return file;
}

std::string SoundFile::bankPath(int number, int kind) {
    char path[40];
    if (kind == kMusic) {
        std::snprintf(path, sizeof path, "Sound/BGM/BGM_%02X.sab", static_cast<unsigned>(number) & 0xFFFFu);
    } else {
        // Battle effect 11 becomes 267 and reads SE_10B.sab, while battle effect 10 keeps its
        // number and reads SE_00A.sab.
        const int n = kind == kBattleEffect && number > 10 ? number + 256 : number;
        std::snprintf(path, sizeof path, "Sound/SE/SE_%03X.sab", static_cast<unsigned>(n) & 0xFFFFu);
    }
    return path;
}

bool SoundFile::isStopOnReplace(int number, int kind) {
    if (kind == kMusic) return false;
    // Battle effect 72 is looked up as 328, which is marked; plain effect 72 is not.
    const int key = kind == kBattleEffect ? number + 256 : number;
    for (int marked : soundInfoTable) {
        if (marked == key) return true;
    }
    return false;
}

void SoundFile::load() {
    freeData();
    bankRefused = false;
    infoFlag = isStopOnReplace(number, kind) ? 0 : 1;
    const std::string path = bankPath(number, kind);
    size_t length = 0;
    uint8_t* bytes = readFromArchive(path, &length);
    if (bytes == nullptr) bytes = readFileFromDisk(path, &length);
    // size is an int, so a longer length could not be stored in it.
    if (bytes != nullptr && length > static_cast<size_t>(INT_MAX)) {
        std::free(bytes);  // no bank is that large
        bytes = nullptr;
    }
    data = bytes;
    size = bytes != nullptr ? static_cast<int>(length) : 0;
}

void SoundFile::freeData() {
    std::free(data);
    data = nullptr;
    size = 0;
}
