// Memory-image cells the field fills for a battle before it starts and the
// battle reads: the map window copy (attribute grids B and C around the
// camera) and the battle parameter block. The monster and party records of
// the same hand-over live in SharedStateData.
#pragma once

#include <cstdint>

namespace battlefield {

// 16 x 16 cells of attribute grids B and C from the camera's top-left cell,
// row by row.
constexpr uint32_t kMapWindowB = 0x20A23;
constexpr uint32_t kMapWindowC = 0x20B23;
constexpr int kMapWindowSide = 16;

// The battle parameter block.
constexpr uint32_t kPartyLayerBytes = 0x20C56;  // three bytes: the field's layer switches per screen
constexpr uint32_t kParamByte59 = 0x20C59;
constexpr uint32_t kParamWord5A = 0x20C5A;      // 32-bit, cleared
constexpr uint32_t kParamWord5E = 0x20C5E;      // 32-bit, cleared
constexpr uint32_t kLayer2ScrollX = 0x20C62;    // 16-bit: the third layer's scroll at the start
constexpr uint32_t kLayer2ScrollY = 0x20C64;
constexpr uint32_t kMainLayers = 0x20C66;       // the field's main-screen layer bits
constexpr uint32_t kSubLayers = 0x20C67;        // the field's sub-screen layer bits
constexpr uint32_t kParamByte68 = 0x20C68;
constexpr uint32_t kParamByte69 = 0x20C69;
constexpr uint32_t kParamByte6A = 0x20C6A;      // 2 at the start
constexpr uint32_t kColourMathLayers = 0x20C6B;
constexpr uint32_t kWindowHeight = 0x20C6C;     // PlayData's window height (224 after a map reset)
constexpr uint32_t kParamByte6D = 0x20C6D;
constexpr uint32_t kParamByte6E = 0x20C6E;      // 9 at the start
constexpr uint32_t kParamByte6F = 0x20C6F;
constexpr uint32_t kParamWord70 = 0x20C70;      // 32-bit, cleared
// The detached layers' fine positions (16-bit): layer 1 x, y, layer 2 x, y.
constexpr uint32_t kLayer1FineX = 0x20C74;
constexpr uint32_t kLayer1FineY = 0x20C76;
constexpr uint32_t kLayer2FineX = 0x20C78;
constexpr uint32_t kLayer2FineY = 0x20C7A;

}  // namespace battlefield
