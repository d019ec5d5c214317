// The field figure writer: lays a figure's twelve poses on one page in the
// console chip layout and writes the cel sheet, the page as a PNG at twice
// the console resolution, the page as a 4-bit palette bitmap and the short
// parameters file.
#include "tools/demodata/field/DemoFieldFigure.h"

#include <cstdio>

#include "core/files/PalettedBmp.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace demofield {

namespace {

using FigureBytes = std::vector<uint8_t>;

constexpr int kPartPixels = 16;
constexpr int kPageWidth = 256;      // console pixels of a figure's page
constexpr int kMaxPageHeight = 256;  // the chip layout has 16 part rows
// The console layout: 64-pixel blocks of eight 8-pixel chip columns, the
// block in chip bits 4-5, the 16-pixel row from bit 6 on.
constexpr int kBlockPixels = 64;
constexpr int kChipPixels = 8;
constexpr int kBlockShift = 4;
constexpr int kRowShift = 6;
constexpr int kPngScale = 2;         // PNG pages hold two texels per console pixel
constexpr uint8_t kShortPartForm = 1;
constexpr uint8_t kOnePage = 1;
// The short parameters file: byte 4 the kind (the animation tables' row),
// byte 5 the animation rate (0: the cel is looked up at every frame change);
// the rest 0.
constexpr size_t kShortParameterBytes = 6;
constexpr size_t kKindByte = 4;
constexpr int kBmpColours = 16;

// Each facing's three steps lie side by side from the start of a block;
// the facings follow one another across the page, then in bands below.
struct FigureLayout {
    int run = 0;          // pixels from one facing's first step to the next facing's
    int perBand = 0;      // facings side by side
    int pageHeight = 0;

    int stepX(int facing, int step, int width) const { return run * (facing % perBand) + width * step; }
    int stepY(int facing, int height) const { return height * (facing / perBand); }
};

bool layOut(const DemoFieldFigure& f, FigureLayout* out) {
    if (f.width <= 0 || f.height <= 0 || f.width % kPartPixels != 0 || f.height % kPartPixels != 0) return false;
    const int steps = kFigureSteps * f.width;
    out->run = (steps + kBlockPixels - 1) / kBlockPixels * kBlockPixels;
    if (out->run > kPageWidth) return false;
    out->perBand = kPageWidth / out->run;
    const int bands = (kFigureFacings + out->perBand - 1) / out->perBand;
    out->pageHeight = bands * f.height;
    return out->pageHeight <= kMaxPageHeight;
}

int chipAt(int x, int y) {
    return (x / kBlockPixels) << kBlockShift | (x % kBlockPixels) / kChipPixels | (y / kPartPixels) << kRowShift;
}

FigureBytes figurePage(const DemoFieldFigure& f, const FigureLayout& layout) {
    FigureBytes page(static_cast<size_t>(kPageWidth * layout.pageHeight), 0);
    for (int facing = 0; facing < kFigureFacings; ++facing) {
        for (int step = 0; step < kFigureSteps; ++step) {
            FigurePose pose(f.width, f.height);
            if (f.draw) f.draw(pose, facing, step);
            const int left = layout.stepX(facing, step, f.width);
            const int top = layout.stepY(facing, f.height);
            for (int y = 0; y < f.height; ++y) {
                for (int x = 0; x < f.width; ++x) {
                    page[static_cast<size_t>((top + y) * kPageWidth + left + x)] = pose.at(x, y);
                }
            }
        }
    }
    return page;
}

// The cel sheet in the short part form: each cel's parts row by row around
// the origin at the bottom centre.
FigureBytes figureCels(const DemoFieldFigure& f, const FigureLayout& layout) {
    const int columns = f.width / kPartPixels;
    const int rows = f.height / kPartPixels;
    const int cels = kFigureFacings * kFigureSteps;
    const int parts = cels * columns * rows;
    FigureBytes out = {kShortPartForm,
                       static_cast<uint8_t>(kPageWidth & 0xFF),
                       static_cast<uint8_t>(kPageWidth >> 8),
                       static_cast<uint8_t>(cels),
                       static_cast<uint8_t>(cels >> 8),
                       static_cast<uint8_t>(parts),
                       static_cast<uint8_t>(parts >> 8)};
    for (int facing = 0; facing < kFigureFacings; ++facing) {
        for (int step = 0; step < kFigureSteps; ++step) {
            out.push_back(static_cast<uint8_t>(columns * rows));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    const int chip = chipAt(layout.stepX(facing, step, f.width) + kPartPixels * c,
                                            layout.stepY(facing, f.height) + kPartPixels * r);
                    const int x = kPartPixels * c - f.width / 2;
                    const int y = kPartPixels * r - f.height;
                    out.insert(out.end(), {static_cast<uint8_t>(chip), static_cast<uint8_t>(chip >> 8),
                                           static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0});
                }
            }
        }
    }
    out.push_back(kOnePage);
    return out;
}

FigureBytes figureParameters(const DemoFieldFigure& f) {
    FigureBytes out(kShortParameterBytes, 0);
    out[kKindByte] = f.kind;
    return out;
}

void putWord(FigureBytes& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

FigurePose::FigurePose(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}

void FigurePose::put(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
}

uint8_t FigurePose::at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y * width + x)] : 0;
}

void FigurePose::fill(int left, int top, int w, int h, uint8_t colour) {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) put(x, y, colour);
    }
}

void FigurePose::outline(uint8_t colour) {
    const FigurePose before = *this;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (before.at(x, y) != 0) continue;
            if (before.at(x - 1, y) != 0 || before.at(x + 1, y) != 0 || before.at(x, y - 1) != 0 ||
                before.at(x, y + 1) != 0) {
                put(x, y, colour);
            }
        }
    }
}

FigureBytes demoIndexBitmap(int width, int height, const std::vector<uint8_t>& pixels,
                            const std::array<uint32_t, 16>& palette) {
    constexpr size_t kInfoEnd = 54;
    constexpr uint32_t kInfoBytes = 40;
    constexpr uint32_t kBitsPerPixel = 4;
    const size_t pixelOffset = kInfoEnd + 4 * palette.size();
    // Stored rows are padded to whole 4-byte words, as the game reads them.
    const size_t rowBytes = static_cast<size_t>(bmpRowStride(static_cast<uint64_t>(width), kBitsPerPixel));
    FigureBytes out(pixelOffset + rowBytes * static_cast<size_t>(height), 0);
    out[0] = 'B';
    out[1] = 'M';
    putWord(out, 2, static_cast<uint32_t>(out.size()), 4);
    putWord(out, 10, static_cast<uint32_t>(pixelOffset), 4);
    putWord(out, 14, kInfoBytes, 4);
    putWord(out, 18, static_cast<uint32_t>(width), 4);
    putWord(out, 22, static_cast<uint32_t>(height), 4);
    putWord(out, 26, 1, 2);  // one plane
    putWord(out, 28, kBitsPerPixel, 2);
    putWord(out, 34, static_cast<uint32_t>(rowBytes * static_cast<size_t>(height)), 4);
    putWord(out, 46, kBmpColours, 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        out[kInfoEnd + 4 * i] = static_cast<uint8_t>(palette[i]);
        out[kInfoEnd + 4 * i + 1] = static_cast<uint8_t>(palette[i] >> 8);
        out[kInfoEnd + 4 * i + 2] = static_cast<uint8_t>(palette[i] >> 16);
    }
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // rows bottom-up, the left pixel in the high nibble
        for (int x = 0; x < width; x += 2) {
            const size_t at = static_cast<size_t>(y * width + x);
            const uint8_t right = x + 1 < width ? pixels[at + 1] & 0x0F : 0;  // an odd width's last byte
            out[pixelOffset + rowBytes * static_cast<size_t>(row) + static_cast<size_t>(x / 2)] =
                static_cast<uint8_t>((pixels[at] & 0x0F) << 4 | right);
        }
    }
    return out;
}

FigureBytes demoIndexPng(int width, int height, const std::vector<uint8_t>& pixels,
                         const std::array<uint32_t, 16>& palette, int scale) {
    const int w = width * scale;
    const int h = height * scale;
    FigureBytes rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t index = pixels[static_cast<size_t>((y / scale) * width + x / scale)] & 0x0F;
            if (index == 0) continue;
            uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            px[0] = static_cast<uint8_t>(palette[index] >> 16);
            px[1] = static_cast<uint8_t>(palette[index] >> 8);
            px[2] = static_cast<uint8_t>(palette[index]);
            px[3] = 0xFF;
        }
    }
    return encodeRgbaPng(w, h, rgba);
}

bool writeDemoFieldFigure(const std::filesystem::path& root, const DemoFieldFigure& figure, std::string* error) {
    char name[16];
    std::snprintf(name, sizeof name, "c%03d", figure.number);
    FigureLayout layout;
    if (figure.number < 0 || !layOut(figure, &layout)) {
        if (error != nullptr) *error = std::string("field figure ") + name + ": size does not fit a page";
        return false;
    }
    const FigureBytes page = figurePage(figure, layout);
    const std::filesystem::path chara = root / "Game/chara";
    const std::string file(name);
    return writeDemoBytes(chara / "cell" / (file + ".cel"), figureCels(figure, layout), error) &&
           writeDemoBytes(chara / "png" / (file + "_0.png"),
                          demoIndexPng(kPageWidth, layout.pageHeight, page, figure.palette, kPngScale), error) &&
           writeDemoBytes(chara / "bmp" / (file + "_0.bmp"),
                          demoIndexBitmap(kPageWidth, layout.pageHeight, page, figure.palette), error) &&
           writeDemoBytes(chara / "dat" / (file + ".dat"), figureParameters(figure), error);
}

}  // namespace demofield
