// The memory windows through which scripts read and write console data:
// window t is a console address (an image offset) or a special value the
// system keeps in a record of its own. Console ranges whose data lives in
// the game's records (characters, object words) are redirected to them.
#pragma once

#include <cstdint>

class AtelInterpreter;

namespace atelwindow {

constexpr int kWindows = 79;
constexpr int kPartyOrderWindow = 45;

// Why a window is read or written: 0x48 reads a few console bytes as 0, and
// only 0x4C and 0x4D have the side effects of their records.
enum class Access { kByteRead48, kRead, kByteWrite4A, kWordWrite4B, kByteWrite4C, kWordWrite4D };

int32_t read(AtelInterpreter& in, int window, int index, bool word, Access access);
void write(AtelInterpreter& in, int window, int index, bool word, int32_t value, Access access);

}  // namespace atelwindow
