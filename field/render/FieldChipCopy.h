#pragma once

struct FieldChipStore;
struct LayerPixelBuffer;

// Copies a width x height rectangle of pixel page `page` of the chip store,
// from (sourceX, sourceY) of the page to (destX, destY) of the buffer, each
// byte b written as the pixel (b, 0, 0, 0); a byte of 0 is written only when
// copyZeros is set. Pixels that fall outside the page or the buffer are left
// out, and a page outside 0..7 copies nothing.
void copyChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int page, int destX, int destY,
              int sourceX, int sourceY, int width, int height, bool copyZeros);

// As copyChip without zero pixels, except that a page p of 2 or more is read
// from the extension pages (pixel page p + 3); pages past the last
// extension page copy nothing.
void blitChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int page, int destX, int destY,
              int sourceX, int sourceY, int width, int height);
