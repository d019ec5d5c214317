// Command lists and tables of the sky fortress and the rush that start every
// routine of the two events, for the seed generators of the special-event
// fuzz targets: each piece is placed at its bank-2 address, in a data file
// (tests/event/EventHostRun.h's putListBytes) or written into the memory.
// Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/event/EventListAssembler.h"

namespace fortressrush {

struct ListPiece {
    uint32_t bankAddress;
    std::vector<uint8_t> bytes;
};

struct ListSet {
    std::vector<ListPiece> pieces;
    std::string error;  // the first list that did not assemble, and why
};

// Assembles the piece at its address; a piece that does not assemble or
// runs into one placed before sets the set's error.
inline void addPiece(ListSet& set, uint32_t bankAddress, const std::string& source) {
    const scriptasm::Script list = eventlist::assemble(source, bankAddress);
    auto fail = [&set, bankAddress](const std::string& why) {
        if (set.error.empty()) set.error = "piece at bank address " + std::to_string(bankAddress) + ": " + why;
    };
    if (!list.ok()) fail(list.error);
    const uint32_t end = bankAddress + static_cast<uint32_t>(list.bytes.size());
    for (const ListPiece& other : set.pieces) {
        const uint32_t otherEnd = other.bankAddress + static_cast<uint32_t>(other.bytes.size());
        if (bankAddress < otherEnd && other.bankAddress < end) fail("overlaps the piece at " + std::to_string(other.bankAddress));
    }
    set.pieces.push_back({bankAddress, list.bytes});
}

// A line-effect list of one transfer channel (its mode, register and
// table address), then the list's end.
constexpr const char* kOneLineEffect = R"(
    .db 0x02 0x0D 0x00 0xD0 0x7E
    .db 0xFF
)";

// Where the fortress's set-up starts its two lists, the title demo's pair,
// and its line-effect list.
constexpr uint32_t kFortressFirstList = 0x4892;
constexpr uint32_t kFortressSecondList = 0x48CA;
constexpr uint32_t kFortressDemoFirstList = 0x4828;
constexpr uint32_t kFortressDemoSecondList = 0x4831;
constexpr uint32_t kFortressLineEffects = 0x47EE;

// The sky fortress: the first list starts the line offsets, the wave, the
// chain of fades (in, white, back), the palette tick and the column
// offsets, sets the wave and the picture's rise, turns the light full on,
// then waits `frames` frames and ends the event. The second list waits for
// ever. With the demo's pair the demo's first list jumps to the same list.
inline ListSet fortressLists(int frames) {
    ListSet set;
    addPiece(set, kFortressFirstList, R"(
        add_object 0x3749          ; this list, every frame
        add_object 0x69B3          ; the line offsets
        add_object 0x693F          ; the wave
        add_object 0x69E1          ; the picture fades in, flashes white, falls back
        add_object 0x37FA          ; the palette channels' tick
        add_frame 0x666D           ; the column offsets
        store_word 0x0B00, 3       ; the wave
        store_word 0x0B04, 0x0400  ; the picture's rise
        store_byte 0x00C3, 1       ; the flicker timer
        store_byte 0x00C4, 2       ; and its count
        store_byte 0x038D, 15      ; full light
        end_turn
    hold:
        wait0 )" + std::to_string(frames) + R"(, hold
        finish
    )");
    addPiece(set, kFortressSecondList, "forever: jump_end forever");
    addPiece(set, kFortressDemoFirstList, "jump " + std::to_string(kFortressFirstList + specialevent::kListAddressBias));
    addPiece(set, kFortressDemoSecondList, "forever: jump_end forever");
    addPiece(set, kFortressLineEffects, kOneLineEffect);
    return set;
}

// Where the rush's set-up starts its two lists, and its tables in bank 2.
constexpr uint32_t kRushSurfaceList = 0x5C03;
constexpr uint32_t kRushMachineList = 0x5C83;
constexpr uint32_t kRushOutsideIds = 0x5E57;    // the object routines of the outside view
constexpr uint32_t kRushCockpitIds = 0x5E6C;    // and of the cockpit
constexpr uint32_t kRushDirectionScript = 0x6486;
constexpr uint32_t kRushOutsideLineEffects = 0x5B2C;
constexpr uint32_t kRushCockpitLineEffects = 0x5B46;

// The rush: the surface list sets the machine's zoom, place and beam and
// the surface's scroll step, starts the outside view with the machine's
// zoom, beam and direction, the surface's rotation and scroll and the crew;
// `frames` frames later a white flash and the cockpit view with its window
// table, surface words and set-up mark; then the outside view again with
// the white-out, the iris, the zoom scale, the rising view and the scroll
// in y, and after `frames` more frames the event ends. The tables the views
// load name the list runners and their views' routines; the direction
// script shows two directions in turn.
inline ListSet rushLists(int frames) {
    ListSet set;
    const std::string wait = std::to_string(frames);
    addPiece(set, kRushSurfaceList, R"(
        store_word 0x0B00, 0x0100  ; the machine's zoom
        store_word 0x0B02, 0x0040  ; its x
        store_word 0x0B04, 0x0060  ; its y
        store_word 0x0B0C, 8       ; the beam's width
        store_word 0x0A10, 2       ; the surface's scroll step
        add_object 0x3749          ; the two lists
        add_object 0x3754
        add_frame 0x7988           ; the outside view
        add_object 0x8195          ; the machine's zoom
        add_object 0x7F5B          ; the beam table
        add_object 0x82EB          ; the machine's direction
        add_object 0x8261          ; the surface's rotation
        add_object 0x7F0D          ; the crew's place
        add_object 0x8009          ; the crew's poses
        add_object 0x7EA2          ; the scroll in x
        end_turn
    outside:
        wait0 )" + wait + R"(, outside
        native 0x8285              ; the white flash
        native 0x7E78              ; the cockpit's routines
        add_frame 0x79C5           ; into the cockpit
        add_frame 0x7EE8           ; its window table
        add_frame 0x8154           ; the surface words
        add_frame 0x81DA           ; the set-up mark cleared
    cockpit:
        wait1 )" + wait + R"(, cockpit
        native 0x7E61              ; the outside routines again
        add_frame 0x7988
        native 0x82AF              ; the white-out
        add_object 0x7B82          ; the iris
        add_object 0x7EC5          ; the scroll in y
        add_object 0x7F54          ; the zoom scale
        add_object 0x8181          ; the view rises
    closing:
        wait2 )" + wait + R"(, closing
        finish
    )");
    addPiece(set, kRushMachineList, "forever: jump_end forever");
    addPiece(set, kRushOutsideIds, ".dw 0x3749 0x3754 0x8195 0x7F5B 0x8261");
    addPiece(set, kRushCockpitIds, ".dw 0x3749 0x3754 0x8261 0x7F0D 0x8009 0x7EC5");
    addPiece(set, kRushOutsideLineEffects, kOneLineEffect);
    addPiece(set, kRushCockpitLineEffects, kOneLineEffect);
    // The value shown first (0x2000 above the direction), then entries of
    // frames and the value shown next; a count of 0 goes back to the start.
    addPiece(set, kRushDirectionScript, R"(
        .dw 0x2000
        .db 4
        .dw 0x2003
        .db 3
        .dw 0x2005
        .db 0
    )");
    return set;
}

}  // namespace fortressrush
