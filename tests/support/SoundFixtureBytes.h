// Byte builders shared by the sound fixture writers: records written field
// by field at fixed little-endian offsets, and chunks with offset tables.
// They are the sound file writers of the program itself, named here for
// the tests.
#pragma once

#include "tools/demodata/sound/SoundBankWriter.h"

namespace soundfixture {

using soundwriter::AuxSendSpec;
using soundwriter::ByteVector;
using soundwriter::Bytes;
using soundwriter::Chunk;
using soundwriter::PackedChunk;
using soundwriter::PaddedNameSize;
using soundwriter::TableChunk;

}  // namespace soundfixture
