// The start-up conversion of older saves and settings on any files: the
// settings, the 21 slot files and the index of the writable folder come
// from the input (tests/support/FuzzFileSet.h), and the conversion runs
// over them as the start-up runs it. Whatever the files hold, no save is
// lost: every slot file that was there is afterwards kept as it was, or
// sealed with all that its plain body held, or set aside under a ".bad"
// name with its bytes as they were. Current settings leave every file as
// it was; the settings the conversion writes load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Folder = std::map<std::string, Bytes>;

constexpr int kCurrentVersion = 15;
constexpr int kSealedVersion = 14;
constexpr int kSetAsideNames = 9;  // "<name>.bad", "<name>.bad2" ... "<name>.bad9"

std::vector<std::string> writableFiles() {
    std::vector<std::string> names = {"common.bin"};
    for (int slot = 0; slot < kSaveSlotCount; ++slot) names.push_back(getSaveFileName(slot));
    names.push_back("meta.bin");
    return names;
}

// Every regular file of the folder by name, with its bytes.
Folder snapshot(const std::filesystem::path& root) {
    Folder files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = Bytes(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void clear(const std::filesystem::path& root) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

// The body a sealed file opens to, or nothing.
bool opensTo(const Bytes& file, Bytes& body) { return openSealedData(file.data(), file.size(), body); }

// The sealed save the conversion makes of a plain body: the body parsed and
// written again; empty when the body does not parse.
Bytes convertedBody(const Bytes& plain) {
    auto record = std::make_unique<SaveData>();
    if (parseSaveData(plain.data(), plain.size(), *record) != 0) return {};
    return serializeSaveData(*record);
}

bool setAsideWith(const Folder& after, const std::string& name, const Bytes& bytes) {
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const auto kept = after.find(name + ".bad" + (n == 1 ? std::string() : std::to_string(n)));
        if (kept != after.end() && kept->second == bytes) return true;
    }
    return false;
}

// One slot file of the oldest layout after the conversion.
void checkSlot(const std::string& name, const Bytes& before, const Folder& after) {
    const auto now = after.find(name);
    if (now == after.end()) {
        if (!setAsideWith(after, name, before)) std::abort();  // gone without its bytes kept
        return;
    }
    if (now->second == before) return;
    Bytes body;
    if (!opensTo(now->second, body)) std::abort();
    const Bytes expected = convertedBody(before);
    if (expected.empty() || body != expected) std::abort();  // sealed, but not what the plain body held
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("saveconversion-fuzz");
    static const std::vector<std::string> names = writableFiles();
    static const bool ready = [] {
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path().string() + "/");
        return true;
    }();
    (void)ready;
    clear(folder.path());
    folder.write(names, fuzzfiles::decode(data, size, names.size()));
    const Folder before = snapshot(folder.path());

    migrateSaveFiles();
    const Folder after = snapshot(folder.path());

    const auto common = before.find("common.bin");
    const int version = common != before.end() && common->second.size() >= 2
                            ? (common->second[0] | common->second[1] << 8)
                            : -1;
    if (version >= kCurrentVersion) {
        if (after != before) std::abort();  // nothing to convert
        return 0;
    }
    bool anySlot = false;
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        const std::string name = getSaveFileName(slot);
        const auto old = before.find(name);
        if (old == before.end()) {
            if (after.count(name) != 0) std::abort();  // no slot appears from nothing
            continue;
        }
        anySlot = true;
        if (version == kSealedVersion) {
            if (after.find(name) == after.end() || after.at(name) != old->second) std::abort();
        } else {
            checkSlot(name, old->second, after);
        }
    }
    if (common == before.end() && !anySlot) {
        if (after != before) std::abort();  // neither settings nor saves: nothing is written
        return 0;
    }
    // The settings are current now.
    ConfigData settings;
    if (settings.load() != ConfigData::kLoaded || settings.version != kCurrentVersion) std::abort();
    return 0;
}
