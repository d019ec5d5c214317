#pragma once

// An RGBA picture laid out the way libswscale reads and writes one. The
// converter works on whole blocks of pixels and runs past the end of a row
// narrower than its block (a row of a 2-pixel picture gets 64 bytes), so a
// picture it is handed starts every row on a block's bound, pads each row to
// one and leaves a block's room after the last. The rest of the game keeps
// its pictures tight (width x 4 bytes a row): rows are copied in and out.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {
namespace experimental {
namespace ui {

// Where the rows of one RGBA picture lie in the converter's layout.
struct ConverterLayout {
    int stride = 0;    // bytes from the start of one row to the next
    size_t bytes = 0;  // the whole block, the room after the last row included
};

class ConverterPicture {
public:
    // The widest block of pixels the converter reads or writes at once, in
    // bytes: rows start and are padded to a multiple of it.
    static constexpr int kRowAlign = 64;
    // Room after the last row, for a block that starts inside it.
    static constexpr size_t kTailRoom = kRowAlign;

    // The layout of a width x height picture (both at least 1).
    static ConverterLayout layout(int width, int height);

    // Lays the picture out for width x height (both at least 1). Memory is
    // kept from one size to the next, so pictures of one size allocate once.
    void resize(int width, int height);
    uint8_t* rows() { return rows_; }
    const uint8_t* rows() const { return rows_; }
    int stride() const { return layout_.stride; }

    // tight: width x height x 4 bytes, top row first.
    void copyTo(uint8_t* tight) const;
    void copyFrom(const uint8_t* tight);

private:
    std::vector<uint8_t> storage_;
    uint8_t* rows_ = nullptr;  // the first row, kRowAlign-aligned, inside storage_
    int width_ = 0;
    int height_ = 0;
    ConverterLayout layout_;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
