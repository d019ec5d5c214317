// The game state of an ending watched from the gallery: a new game set up
// at the story point, party and map from which the ending plays.
#pragma once

class CommonData;
class MemoryImage;

// One row of the visit table, chosen by the ending's title line.
struct GalleryEndingVisit {
    int titleLine;     // line of message file ex_ending naming the ending
    int storyProgress; // play variable 0
    int extraVars[3][2];  // further play variables {index, value}; index -1 ends
    int party[4];      // party slots 0-3; 128 empty
    int mapId;
};

// The row of a title line, or null when the line names no visit (28-46 do).
const GalleryEndingVisit* findGalleryEndingVisit(int titleLine);

// Starts a new game on common, clears image bytes 0x2E0F0-0x2E0FF, empties
// the party and sets map 82; then, when ending endingIndex (a row of
// endingTable) has a visit, applies its story progress, variables, party and
// map, puts the entry position at (0, 0) and restores the default names.
// False (after the first steps only) when the ending has no visit.
bool prepareGalleryEndingVisit(CommonData& common, MemoryImage* image, int endingIndex);
