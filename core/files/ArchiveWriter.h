#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/ProgramKeys.h"

// Builds resource archives in the form OstrelResource reads (used by the
// packing tool and by tests): members sorted by name, each a scrambled sized
// zlib block, then the index block.
struct ArchiveMember {
    std::string name;  // relative path with "/", as the game asks for it
    std::vector<uint8_t> data;
};

// A sized zlib block: the big-endian length, then the zlib stream.
std::vector<uint8_t> makeSizedBlock(const uint8_t* data, size_t length);

// The whole archive. False (with a reason in error) for an empty or repeated
// name, a name holding a NUL byte, or an archive past 4 GiB.
bool buildArchive(std::vector<ArchiveMember> members, const ProgramKeys& keys, std::vector<uint8_t>& out,
                  std::string* error = nullptr);
