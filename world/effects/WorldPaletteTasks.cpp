// The sprite palette tasks of the event scripts: a load of 16 colours from
// anywhere in the image, and a fade that moves a palette to new colours in
// 32 steps. Each counts itself in as a user of its palette while it runs.
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/map/WorldGraphics.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldobj;

using namespace worldpalettetasksplaces;  // the places of this file, in core/map/
constexpr uint32_t kPtPaletteStoreOffset = 0x920; // the same, relative to 0x2E000
constexpr uint32_t kPtPaletteBytes = 32;
constexpr uint32_t kPtPaletteCount = 16;
constexpr uint32_t kPtPaletteMask = 0x0F;
constexpr uint32_t kPtPaletteChangedBit = 0x02;   // in the change flags 0x2E04C
constexpr uint32_t kPtFadeRoutine = 0x1E38;
// The console's memory-port registers that the load writes through.
constexpr uint32_t kPtPortData = 0x180;
constexpr uint32_t kPtPortAddress = 0x181;
constexpr uint32_t kPtPortBank = 0x183;
constexpr uint32_t kPtPortStoreAddress = 0xE920;
constexpr uint32_t kPtPortStoreBank = 2;
// Load task record.
constexpr uint32_t kPtLoadPalette = 0x32;   // u16
constexpr uint32_t kPtLoadInterval = 0x34;
constexpr uint32_t kPtLoadSource = 0x35;    // u16
constexpr uint32_t kPtLoadBank = 0x37;
// Fade task record once set up.
constexpr uint32_t kPtFadeSteps = 0x05;
constexpr uint32_t kPtFadePalette = 0x07;   // u16
constexpr uint32_t kPtFadeInterval = 0x09;
constexpr uint32_t kPtFadeSource = 0x0B;    // u16
constexpr uint32_t kPtFadeBank = 0x0D;
constexpr uint32_t kPtFadeEntry = 0x0E;     // u16 palette offset from 0x2E000
constexpr uint32_t kPtRedCodes = 0x10;
constexpr uint32_t kPtGreenCodes = 0x20;
constexpr uint32_t kPtBlueCodes = 0x30;
constexpr uint32_t kPtFadeStepCount = 32;
// Channel codes: 1..31 rise, 0x80 | (n + 31) fall; a channel moves in a
// step while the code's low six bits are 32 or more.
constexpr uint32_t kPtFallBit = 0x80;
constexpr uint32_t kPtCodeIndexMask = 0x3F;
constexpr uint32_t kPtMoveThreshold = 32;
constexpr uint32_t kPtChannelMask = 0x1F;

struct Channel {
    uint32_t codes;  // record offset of the channel's 16 codes
    uint32_t shift;  // bit position in the colour word
};
// Red, green, blue in the order a step works on them.
constexpr Channel kPtChannels[3] = {{kPtRedCodes, 0}, {kPtGreenCodes, 5}, {kPtBlueCodes, 10}};

uint32_t paletteOf(const WorldImpl& w, uint32_t x, uint32_t field) { return w.rd16(fieldAddress(x, field)) & kPtPaletteMask; }

void addUser(WorldImpl& w, uint32_t palette, int delta) {
    const uint32_t at = kPtPaletteUsers + palette;
    w.wr8(at, (w.rd8(at) + static_cast<uint32_t>(delta)) & 0xFF);
}

void markChanged(WorldImpl& w) { w.wr8(worldimage::kChangeFlags, w.rd8(worldimage::kChangeFlags) | kPtPaletteChangedBit); }

uint32_t encodeFadeColour(int32_t d) {
    if (d == 0) return 0;
    if (d > 0) return static_cast<uint32_t>(d);
    return kPtFallBit | static_cast<uint32_t>(-d + 31);
}

void prepareFade(WorldImpl& w, uint32_t x) {
    const uint32_t entry = worldobj::kWorkBase + w.rd16(fieldAddress(x, kPtFadeEntry));
    const uint32_t base = Asm::bankBase(w.rd8(fieldAddress(x, kPtFadeBank)));
    const uint32_t source = w.rd16(fieldAddress(x, kPtFadeSource));
    for (uint32_t i = 0; i < kPtPaletteCount; ++i) {
        const uint32_t current = w.rd16(entry + 2 * i);
        const uint32_t target = w.rd16(base + ((source + 2 * i) & 0x1FFFFF));
        for (const Channel& c : kPtChannels) {
            const int32_t d = static_cast<int32_t>((target >> c.shift) & kPtChannelMask) -
                              static_cast<int32_t>((current >> c.shift) & kPtChannelMask);
            w.wr8(fieldAddress(x, c.codes + i), encodeFadeColour(d));
        }
    }
}

void stepFadeColour(WorldImpl& w, uint32_t x, uint32_t entry, uint32_t i) {
    uint32_t colour = w.rd16(entry + 2 * i);
    for (const Channel& c : kPtChannels) {
        const uint32_t at = fieldAddress(x, c.codes + i);
        uint32_t code = w.rd8(at);
        if (code == 0) continue;
        const uint32_t unit = 1u << c.shift;
        if ((code & kPtFallBit) == 0) {
            if (code >= kPtMoveThreshold) colour += unit;
            ++code;
        } else {
            if ((code & kPtCodeIndexMask) >= kPtMoveThreshold) colour -= unit;
            --code;
        }
        w.wr8(at, code & 0xFF);
    }
    w.wr16(entry + 2 * i, colour & 0xFFFF);
}

void stepFade(WorldImpl& w, uint32_t x) {
    const uint32_t entry = worldobj::kWorkBase + w.rd16(fieldAddress(x, kPtFadeEntry));
    for (uint32_t i = 0; i < kPtPaletteCount; ++i) stepFadeColour(w, x, entry, i);
}

}  // namespace

void worldfx::initSpritePalettes(WorldImpl& w) {
    for (uint32_t i = 0; i < kPtPaletteCount * kPtPaletteBytes; ++i) w.wr8(kPtPaletteStore + i, 0);
    for (uint32_t i = 0; i < kPtPaletteCount; ++i) w.wr8(kPtPaletteUsers + i, 0);
    worldgfx::uploadPalettes(w, kPtPaletteStore, 0, 8);
    worldgfx::uploadPalettes(w, kPtPaletteStore + 8 * kPtPaletteBytes, 8, 8);
}

void worldfx::paletteLoadTask(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    // Palette numbers beyond 15 would write over the user counters and the
    // object records after the store: only the low four bits count.
    const uint32_t palette = paletteOf(w, x, kPtLoadPalette);
    if (w.rd8(fieldAddress(x, kState)) != 0) {
        addUser(w, palette, -1);
        w.setCarry(true);
        return;
    }
    if (w.rd8(fieldAddress(x, kPtLoadInterval)) != 0) {
        // A timed load is a fade: the fade task takes this record's bytes.
        w.argX() = static_cast<int32_t>(kPtFadeRoutine);
        worldobj::spawnWorkerObject(w);
        w.setCarry(true);
        return;
    }
    w.wr8(fieldAddress(x, kState), 1);
    addUser(w, palette, 1);
    const uint32_t base = Asm::bankBase(w.rd8(fieldAddress(x, kPtLoadBank)));
    const uint32_t source = w.rd16(fieldAddress(x, kPtLoadSource));
    const uint32_t store = kPtPaletteStore + kPtPaletteBytes * palette;
    w.wr16(kPtPortAddress, kPtPortStoreAddress + kPtPaletteBytes * palette);
    w.wr8(kPtPortBank, kPtPortStoreBank);
    for (uint32_t i = 0; i < kPtPaletteBytes; ++i) {
        const uint32_t value = w.rd8(base + ((source + i) & 0x1FFFFF));
        w.wr8(store + i, value);
        w.wr8(kPtPortData, value);
    }
    markChanged(w);
    worldgfx::uploadPalettes(w, store, static_cast<int>(palette), 1);
    w.setCarry(false);
}

void worldfx::paletteFadeTask(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    const uint32_t state = w.rd8(fieldAddress(x, kState));
    if (state == 0) {
        w.wr8(fieldAddress(x, kState), 1);
        const uint32_t palette = paletteOf(w, x, kPtLoadPalette);
        addUser(w, palette, 1);
        const uint32_t interval = w.rd8(fieldAddress(x, kPtLoadInterval));
        const uint32_t source = w.rd16(fieldAddress(x, kPtLoadSource));
        const uint32_t bank = w.rd8(fieldAddress(x, kPtLoadBank));
        w.wr16(fieldAddress(x, kPtFadePalette), palette);
        w.wr8(fieldAddress(x, kPtFadeInterval), interval);
        w.wr16(fieldAddress(x, kPtFadeSource), source);
        w.wr8(fieldAddress(x, kPtFadeBank), bank);
        w.wr16(fieldAddress(x, kAge), 0);
        w.wr8(fieldAddress(x, kPtFadeSteps), 0);
        w.wr16(fieldAddress(x, kPtFadeEntry), kPtPaletteStoreOffset + kPtPaletteBytes * palette);
        prepareFade(w, x);
        w.setCarry(false);
        return;
    }
    const uint32_t palette = paletteOf(w, x, kPtFadePalette);
    if (state == 1) {
        if (w.rd8(kPtPaletteUsers + palette) != 1) {
            // Another task has the palette: this fade gives way.
            addUser(w, palette, -1);
            w.setCarry(true);
            return;
        }
        if ((w.rd16(fieldAddress(x, kAge)) & 0xFF) >= w.rd8(fieldAddress(x, kPtFadeInterval))) {
            stepFade(w, x);
            w.wr16(fieldAddress(x, kAge), 0);
            markChanged(w);
            worldgfx::uploadPalettes(w, worldobj::kWorkBase + w.rd16(fieldAddress(x, kPtFadeEntry)), static_cast<int>(palette), 1);
            const uint32_t steps = (w.rd8(fieldAddress(x, kPtFadeSteps)) + 1) & 0xFF;
            w.wr8(fieldAddress(x, kPtFadeSteps), steps);
            if (steps == kPtFadeStepCount) w.wr8(fieldAddress(x, kState), 2);
        }
        w.setCarry(false);
        return;
    }
    if (state == 2) {
        addUser(w, palette, -1);
        w.setCarry(true);
        return;
    }
    w.setCarry(false);
}
