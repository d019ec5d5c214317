// The special events' pictures and the whirlpool's palette on any bytes:
// the sky fortress's distortion picture, the rush's surface picture, the
// race's course and strip pictures and a field palette file come from the
// input (tests/support/FuzzFileSet.h) after 16 bytes that aim the samplers.
// Each is read as its event reads it and drawn through its sampler; a
// picture that loads holds all its pixels, every sample stays inside it,
// and the palette always has its 256 colours with colour 0 transparent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileBuffer.h"
#include "engine/renderer/Image.h"
#include "event/scenes/EventDrawing.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "event/scenes/race/RaceCourse.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"

namespace {

// The order matters: the functions below pick files by position (0 the distortion, 1 the surface,
// 2 the course, 3 the strip pattern) and the input's file numbers count the same way. The palette
// at position 4 is opened by its number instead.
const std::vector<std::string> kPictureFiles = eventfuzz::pictureFiles();
constexpr size_t kAimBytes = 16;

// Little-endian. The upper bytes are widened to unsigned before shifting, so a set top bit never
// shifts into a signed int's sign: FF FF FF FF gives -1.
int32_t word(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

int16_t half(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// An empty picture passes, since the input may hold no usable file; one that loaded must have
// exactly width x height x bytesPerPixel bytes.
void expectWhole(const eventdraw::EventPicture& picture, int bytesPerPixel) {
    if (picture.empty()) return;
    if (picture.bytesPerPixel != bytesPerPixel) std::abort();
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * bytesPerPixel) std::abort();
}

void drawFortress(const uint8_t* aim) {
    using Fortress = SceneSpecialEventSkyFortress;
    const eventdraw::EventPicture picture =
        eventdraw::loadEventPicture(kPictureFiles[0], eventdraw::kRgbaBytes);
    expectWhole(picture, eventdraw::kRgbaBytes);
    int columns[Fortress::kColumns];
    int32_t lines[Fortress::kBufferLines];
    // The signed step makes offsets rise or fall: a start of 10 with aim[2] = 0xFF gives 10, 9, 8
    // and so on.
    for (int c = 0; c < Fortress::kColumns; ++c) columns[c] = half(aim) + c * static_cast<int8_t>(aim[2]);
    for (int l = 0; l < Fortress::kBufferLines; ++l) lines[l] = half(aim + 4) + l * static_cast<int8_t>(aim[3]);
    std::vector<uint8_t> rgba;
    // Called even when the picture is empty; the output must still have its full size.
    Fortress::renderDistortion(picture, columns, lines, aim[6], rgba);
    if (rgba.size() != static_cast<size_t>(Fortress::kBufferWidth) * Fortress::kBufferLines * eventdraw::kRgbaBytes) {
        std::abort();
    }
}

void drawRush(const uint8_t* aim) {
    using Rush = SceneSpecialEventRushIntoColossus;
    const eventdraw::EventPicture picture = eventdraw::loadEventPicture(kPictureFiles[1], eventdraw::kRgbBytes);
    expectWhole(picture, eventdraw::kRgbBytes);
    // Allocated once and reused by later inputs, so the loop sets its start, ab and cd values
    // afresh for each one.
    static auto* lines = new SpecialEventImpl::LineScroll();
    for (int j = 0; j < SpecialEventImpl::kScreenLines; ++j) {
        // Starts wrap as the engine's 32-bit words do.
        lines->start[j][0] = static_cast<int32_t>(static_cast<uint32_t>(word(aim)) + static_cast<uint32_t>(j * half(aim + 8)));
        lines->start[j][1] =
            static_cast<int32_t>(static_cast<uint32_t>(word(aim + 4)) + static_cast<uint32_t>(j * half(aim + 10)));
        lines->ab[j][0] = half(aim + 12);
        lines->cd[j][0] = half(aim + 14);
    }
    std::vector<uint8_t> rgb;
    Rush::renderSurface(picture, *lines, rgb);
}

void drawRace(const uint8_t* aim) {
    FileBuffer file(kPictureFiles[2]);
    cocos2d::Image image;
    RaceCourse course;
    if (file.found() && image.initWithImageData(file.data, static_cast<ssize_t>(file.size()))) {
        course.setFromImage(&image);
    } else {
        // A missing or undecodable file takes the null path, and the sampling below still runs on
        // whatever course results.
        course.setFromImage(nullptr);
    }
    if (!course.empty() && course.pixels().size() != static_cast<size_t>(course.width()) * course.height() * 3) {
        std::abort();
    }
    uint8_t rgb[3];
    course.sample(word(aim), word(aim + 4), rgb);
    std::vector<uint8_t> line(256 * 3);
    // The steps are halves with 8 fractional bits: 0x0180 is 384, and 384 / 256.0 = 1.5. The bare
    // pointer carries no length, so the 256 pixels asked for must match the 768 bytes allocated.
    course.sampleLine(half(aim + 8), half(aim + 10), half(aim + 12) / 256.0, half(aim + 14) / 256.0, 256, line.data());

    const eventdraw::EventPicture pattern = eventdraw::loadEventPicture(kPictureFiles[3], eventdraw::kRgbBytes);
    expectWhole(pattern, eventdraw::kRgbBytes);
    std::vector<uint8_t> strip;
    // Each row copy reads kPatternSize pixels on from its first texel, so a smaller picture is
    // left out and strip stays empty, which skips the painting below.
    if (pattern.width >= RaceCourse::kPatternSize && pattern.height >= RaceCourse::kPatternSize) {
        for (int r = 0; r < RaceCourse::kPatternSize; ++r) {
            const uint8_t* row = pattern.texel(0, r);
            strip.insert(strip.end(), row, row + RaceCourse::kPatternSize * eventdraw::kRgbBytes);
        }
    }
    // Columns at the left edge, within 0 to 255, anywhere in the signed 16-bit range, and the last
    // that fits, which is negative when the course is narrower than a strip.
    for (const int column : {0, static_cast<int>(aim[0]), static_cast<int>(half(aim + 2)), course.width() - RaceCourse::kStripWidth}) {
        const std::vector<uint8_t> saved = course.saveStrip(column);
        // A strip is saved exactly when the course holds that column. Saving precedes painting so
        // the restore gets the unpainted pixels; it also runs with an empty save.
        if (course.holdsStrip(column) != !saved.empty()) std::abort();
        if (strip.size() == RaceCourse::kPatternSize * RaceCourse::kPatternSize * 3) course.paintStrip(column, strip);
        course.restoreStrip(column, saved);
    }
}

void readPalette() {
    const std::vector<cocos2d::Color4B> colours = SceneSpecialUzu::loadPalette(eventfuzz::kPaletteNumber);
    // The size is tested first, so colour 0 is not read from an empty list.
    if (colours.size() != 256 || colours[0].a != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("eventpictures-fuzz");
    // Also keeps the unsigned size - kAimBytes below from wrapping.
    if (size < kAimBytes) return 0;
    // The files must be written before the four calls below, which load them by name.
    folder.write(kPictureFiles, fuzzfiles::decode(data + kAimBytes, size - kAimBytes, kPictureFiles.size()));
    drawFortress(data);
    drawRush(data);
    drawRace(data);
    readPalette();
    return 0;
}
