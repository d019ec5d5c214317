#pragma once

class CommonData;

// The palette animation: sixteen channels in the common data that change
// colours of the output palette bank over time. The field, the battle and
// the special events tick it once per logic frame.

// Reads "Game/common/PalAnimaData.dat" and "Game/common/PalAnimaAdrs.dat"
// into the common data's tables and sets palAnimaTablesLoaded; does nothing
// while that flag is set. A missing or short file gives short tables, whose
// missing entries read as 0.
void loadPalAnimaTables(CommonData& common);

// Sets channels 0-5 up from the set-up records of animation set `set` and
// makes channels 6-15 idle (called by the map load with the map's set).
void selectPalAnimaSet(CommonData& common, int set);

// One tick of all sixteen channels. Every colour a channel names is cut to
// the banks, and colour-table and frame-list reads past their tables leave
// the colour as it was.
void updatePalAnima(CommonData& common);
