/*
 * Copies rectangles of palette indices from the chip store's pixel pages into a layer buffer, one
 * index per pixel. Both entry points only settle which page is read and reject numbers out of
 * range; the shared copy routine then clips and copies, and relies on that page check because it
 * receives a bare pointer.
 */
#include "field/render/FieldChipCopy.h"

#include <algorithm>
#include <cstdint>

#include "field/render/FieldChipStore.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

// Copies the part of the rectangle that lies inside both the page and the
// buffer. Arithmetic is done in 64 bits so no argument can overflow it.
void copyRect(LayerPixelBuffer& buffer, const std::uint8_t* page, int destX, int destY, int sourceX,
              int sourceY, int width, int height, bool copyZeros) {
    if (width <= 0 || height <= 0 || buffer.width <= 0) {
        return;
    }
    const std::int64_t bufferWidth = buffer.width;
    // The rows the pixel vector really holds also limit the height: 1000 pixels at width 256 give
    // 3 rows, whatever height says. The division needs the width check above.
    const std::int64_t bufferRows =
        std::min<std::int64_t>(buffer.height, static_cast<std::int64_t>(buffer.pixels.size()) / bufferWidth);
    const std::int64_t side = FieldChipStore::kPageSide;

    // Rows and columns count from the rectangle's own corner, so both sides stay aligned when
    // clipped: sourceY -3 with destY -5 starts at row 5. If nothing overlaps, the end is not past
    // the start and the loops do not run.
    const std::int64_t firstRow = std::max<std::int64_t>({0, -std::int64_t{sourceY}, -std::int64_t{destY}});
    const std::int64_t endRow = std::min<std::int64_t>({height, side - sourceY, bufferRows - destY});
    const std::int64_t firstCol = std::max<std::int64_t>({0, -std::int64_t{sourceX}, -std::int64_t{destX}});
    const std::int64_t endCol = std::min<std::int64_t>({width, side - sourceX, bufferWidth - destX});

    for (std::int64_t i = firstRow; i < endRow; ++i) {
        const std::int64_t sourceRow = (sourceY + i) * side + sourceX;
        const std::int64_t destRow = (destY + i) * bufferWidth + destX;
        for (std::int64_t j = firstCol; j < endCol; ++j) {
            const std::uint8_t b = page[sourceRow + j];
            // A skipped zero leaves the buffer's earlier pixel showing.
            if (b != 0 || copyZeros) {
                buffer.pixels[static_cast<std::size_t>(destRow + j)] = LayerPixel{b, 0, 0, 0};
            }
        }
    }
}

}  // namespace

void copyChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int page, int destX, int destY,
              int sourceX, int sourceY, int width, int height, bool copyZeros) {
    if (page < 0 || page >= FieldChipStore::kPageCount) {
        return;
    }
    copyRect(buffer, store.pixelPages[page], destX, destY, sourceX, sourceY, width, height, copyZeros);
}

void blitChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int page, int destX, int destY,
              int sourceX, int sourceY, int width, int height) {
    const int extensionPages = FieldChipStore::kPageCount - FieldChipStore::kFirstExtensionPage;
    if (page < 0 || page - 2 >= extensionPages) {
        return;
    }
    // Pages 2 to 4 become 5 to 7, so pixel pages 2 to 4 cannot be reached from here.
    const int pixelPage = page < 2 ? page : page - 2 + FieldChipStore::kFirstExtensionPage;
    copyRect(buffer, store.pixelPages[pixelPage], destX, destY, sourceX, sourceY, width, height, false);
}
