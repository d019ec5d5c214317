// The chests of the field: the treasure tables, the chest ahead and its
// opening. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldtreasure {

bool probeTreasureAhead(FieldContext& c);
// Reads both treasure tables when they are still empty; true.
bool loadTreasureTables(FieldContext& c);
// Whether a chest stands at chip (column, row); A = its index in the map's
// list, or 128.
bool treasureAt(FieldContext& c, int column, int row);
void openTreasure(FieldContext& c);

}  // namespace fieldtreasure
