// The player's records: the save slots, the save index ("meta.bin"), the
// settings record ("common.bin") and the achievements won. While the
// game-work object plays something that is not the player's game (an
// ending watched again from the gallery), the records are held: each of
// their writers asks arePlayerRecordsHeld() and writes nothing, and the
// player's game and settings record, put aside when the hold began, are put
// back when it ends, so nothing of what played leaks into them. Main
// thread only.
#pragma once

class CommonData;

// True while the records are held.
bool arePlayerRecordsHeld();
// Puts aside the game of common (all that a save of it keeps), its settings
// record and its cleared mark, then holds the records; nothing when they
// are held already.
void holdPlayerRecords(CommonData& common);
// Lets the records be written again and puts back into common what
// holdPlayerRecords put aside (dropped when common is null: there is no
// game left to put it into); nothing when they are not held.
void releasePlayerRecords(CommonData* common);
// The same into the game-work object's common data (dropped when there is
// no game-work object).
void releaseGameWorkRecords();
