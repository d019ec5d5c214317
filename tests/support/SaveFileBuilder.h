#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveData.h"

namespace testsupport {

class ScratchFolder;

// A save record whose stored values are random within their stored widths
// (names of random length up to maxNameBytes, within 255) and whose other
// values are those of SaveData::clear, so that a body round trip gives the
// same record back.
std::unique_ptr<SaveData> randomSaveData(uint32_t seed, size_t maxNameBytes = 12);

// True when every field of the two records is equal; lists the first
// difference in *where.
bool sameSaveData(const SaveData& a, const SaveData& b, std::string* where = nullptr);

// The body of a record sealed, as the game writes a slot file.
std::vector<uint8_t> sealedSaveFile(const SaveData& record);
// Writes a slot file (by its file name) into the folder: sealed or as the
// plain body of the oldest layout.
void writeSaveFile(const ScratchFolder& folder, const std::string& fileName, const SaveData& record, bool sealed);
// A "common.bin" of a version: 14 and above seal the body, older versions
// hold it plain.
std::vector<uint8_t> commonFile(int version, const std::vector<uint8_t>& body);

}  // namespace testsupport
