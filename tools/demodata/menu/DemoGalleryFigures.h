// The little figures on the gallery's tiles, drawn in code: each tile shows
// what its page holds. The films a turning reel, a running film strip and
// a clapperboard; the sketches an easel whose picture of the demo's
// landscape fills in and a painter's palette and brush; the tune box a
// music box with its crank and two notes; the endings a lit lamp post, the
// ford's bell and the moon among the stars. The tune box's own figure, by
// its now-playing line, is a small note. Row 0 of a sheet is the idle
// loop, row 1 the loop the focused tile plays.
#pragma once

#include <cstdint>
#include <vector>

namespace demogallery {

// The PNG of gallery character `chara` (0 to 11): two rows of `cels`
// square cels `cell` pixels wide.
std::vector<uint8_t> figureSheetPng(int chara, int cell, int cels);

}  // namespace demogallery
