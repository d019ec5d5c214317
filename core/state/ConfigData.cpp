/*
 * Keeps the installation's settings and control bindings, and moves them between the record and
 * its file. Saving packs the record into a fixed body, seals it behind a plain two-byte version
 * and writes the result; loading goes the other way and checks the version before it opens the
 * body. The byte offsets in serialize() and deserialize() must change together, along with
 * kBodySize and kVersion. Key changes swap codes between slots, so rebinding does not leave an
 * action without a code.
 */
#include "core/state/ConfigData.h"

#include <cstdio>

#include "core/files/FileAccess.h"
#include "core/save/PlayerRecords.h"
#include "core/save/SealedData.h"

ConfigData::ConfigData() {
    const std::vector<int> mouse = makeDefaultMouseBindings();
    mouseBindings[0] = mouse[0];
    mouseBindings[1] = mouse[1];
}

// The mouse bindings go to 0 as well, unlike in a newly built record, so usable controls need
// setDefaultControls() or a load afterwards.
void ConfigData::reset() {
    version = kVersion;
    clearedFlag = 0;
    settingA = 2;
    settingB = 0;
    lastSavedSlot = 0;
    settingC = 0;
    noticeFlag = 0;
    for (int32_t& v : padAssignments) v = 0;
    for (int32_t& v : keyBindings) v = 0;
    for (int32_t& v : mouseBindings) v = 0;
}

// Six single bytes, 17 bindings (offsets 6 to 22) and four bytes of endings (23 to 26) make up the
// 27. Each binding keeps only its low byte, so a code above 255 would come back changed.
std::vector<uint8_t> ConfigData::serialize() const {
    std::vector<uint8_t> body(kBodySize, 0);
    body[0] = static_cast<uint8_t>(settingA);
    body[1] = static_cast<uint8_t>(settingB);
    body[2] = clearedFlag != 0 ? 1 : 0;
    body[3] = static_cast<uint8_t>(lastSavedSlot);
    body[4] = settingC;
    body[5] = noticeFlag != 0 ? 1 : 0;
    size_t at = 6;
    for (int32_t v : padAssignments) body[at++] = static_cast<uint8_t>(v);
    for (int32_t v : keyBindings) body[at++] = static_cast<uint8_t>(v);
    for (int32_t v : mouseBindings) body[at++] = static_cast<uint8_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) body[at++] = static_cast<uint8_t>(endingsReached >> shift);
    return body;
}

// The length steps let a shorter body fill just the fields it holds in full. The result is 0 even
// for null or too little input, so a caller that needs a whole body checks the length first, as
// load() does.
int ConfigData::deserialize(const uint8_t* bytes, ConfigData& record, size_t length) {
    if (!bytes || length < 5) return 0;
    record.settingA = bytes[0];
    record.settingB = bytes[1];
    record.clearedFlag = bytes[2] != 0 ? 1 : 0;
    record.lastSavedSlot = bytes[3];
    record.settingC = bytes[4];
    record.noticeFlag = 0;
    if (length > 5) record.noticeFlag = bytes[5] != 0 ? 1 : 0;
    // 23 is the 6 leading bytes plus the 4 + 11 + 2 bindings; they are read together or not at
    // all.
    if (length >= 23) {
        size_t at = 6;
        for (int32_t& v : record.padAssignments) v = bytes[at++];
        for (int32_t& v : record.keyBindings) v = bytes[at++];
        for (int32_t& v : record.mouseBindings) v = bytes[at++];
    }
    if (length >= 27) {
        // The top byte is widened to unsigned first, because shifting a value of 0x80 or more by
        // 24 as an int would run into the sign bit.
        record.endingsReached = (static_cast<uint32_t>(bytes[23]) << 24) | (bytes[24] << 16) | (bytes[25] << 8) | bytes[26];
    }
    return 0;
}

int ConfigData::save() const {
    if (arePlayerRecordsHeld()) return kSaveHeld;
    const std::vector<uint8_t> body = serialize();
    // Low byte first, so version 15 is stored as 0F 00. It stays outside the sealed part so that
    // load() can read it without opening the body.
    std::vector<uint8_t> file = {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)};
    // Several callers go on after a failed write (the game itself was saved;
    // only the settings record is old), so the failure is reported here once.
    if (!sealData(body.data(), body.size(), file)) {
        std::fprintf(stderr, "settings: could not seal %s\n", getCommonFileName().c_str());
        return 1;
    }
    if (!writeFileToWritablePath(getCommonFileName(), file.data(), file.size())) {
        std::fprintf(stderr, "settings: could not write %s; the settings on disk are the older ones\n",
                     getCommonFileName().c_str());
        return 2;
    }
    return 0;
}

int ConfigData::load() {
    std::vector<uint8_t> bytes;
    switch (readWritableFile(getCommonFileName(), bytes)) {
    case WritableRead::Missing:
        return kMissing;
    case WritableRead::Unreadable:
        return kUnreadable;
    case WritableRead::Read:
        break;
    }
    if (bytes.size() < 2) return kOtherVersion;
    const int32_t stored = bytes[0] | (bytes[1] << 8);
    if (stored != kVersion) {
        // save() writes whatever version holds, so reset() has to restore kVersion before this
        // record is saved again.
        version = stored;
        return kOtherVersion;
    }
    // A body of this version is always whole: a shorter one would leave the
    // controls unbound.
    std::vector<uint8_t> body;
    // The body is opened into a local vector and measured before any field is touched, which is
    // what keeps the record intact on damage.
    if (!openSealedData(bytes.data() + 2, bytes.size() - 2, body) || body.size() < kBodySize) return kDamaged;
    version = stored;
    return deserialize(body.data(), *this, body.size());
}

void ConfigData::setDefaultControls() {
    const std::vector<int> pads = makeDefaultPadAssignments();
    for (size_t k = 0; k < pads.size() && k < 4; ++k) padAssignments[k] = pads[k];
    setKeyboardBindings(makeDefaultKeyBindings());
    setMouseBindings(makeDefaultMouseBindings());
}

void ConfigData::setKeyboardBindings(std::vector<int> bindings) {
    for (size_t i = 0; i < bindings.size() && i < 11; ++i) keyBindings[i] = bindings[i];
}

void ConfigData::setMouseBindings(std::vector<int> bindings) {
    for (size_t i = 0; i < bindings.size() && i < 2; ++i) mouseBindings[i] = bindings[i];
}

// With the default keys, binding 0x43 to slot 0 moves 0x58 to slot 1 and returns 1. The result 11
// is one past the last slot, so it cannot be mistaken for a real one.
int ConfigData::setKeyBinding(int slot, int code) {
    if (slot < 0 || slot > 10) return 11;
    const int32_t old = keyBindings[slot];
    keyBindings[slot] = code;
    for (int other = 0; other < 11; ++other) {
        if (other != slot && keyBindings[other] == code) {
            keyBindings[other] = old;
            return other;
        }
    }
    return 11;
}

std::vector<int> makeDefaultPadAssignments() {
    if (languageIndex == 0) return {0x08, 0x80, 0x01, 0x40};
    return {0x80, 0x08, 0x01, 0x40};
}

std::vector<int> makeDefaultKeyBindings() { return {0x58, 0x43, 0x56, 0x42, 0x47, 0x48, 0x20, 0x57, 0x41, 0x44, 0x53}; }

std::vector<int> makeDefaultMouseBindings() { return {1, 2}; }

std::string getCommonFileName() { return "common.bin"; }

// An empty kept name drops the "kept as" part from the log line. The text in instead is printed
// with %s, so it must not be null.
void setAsideDamagedSettings(const char* instead) {
    const std::string keptAs = setAsideDamagedFile(getCommonFileName());
    std::fprintf(stderr, "settings: %s is damaged%s%s; %s\n", getCommonFileName().c_str(),
                 keptAs.empty() ? "" : ", kept as ", keptAs.c_str(), instead);
}
