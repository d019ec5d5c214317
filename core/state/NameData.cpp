/*
 * Empties the name block field by field, so spare keeps its value.
 */
#include "core/state/NameData.h"

void NameData::clear() {
    for (std::string& name : names) name.clear();
    for (int32_t& v : w) v = 0;
    playTimeSeconds = 0;
    clearSaveCount = 0;
    w2[0] = w2[1] = 0;
    imageByte09AE = 0;
    nameEntryMask = 0;
}
