#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/FileBuffer.h"

// Reading of the game's table files: a 32-bit little-endian row count, then
// the rows. Every field is read with a bounds check: past the end of the file
// it reads 0 and reading goes on, so a row the file cuts short ends in zeros.
// A table holds no more rows than its file has bytes for (a last row cut
// short counts), and never more than kMaxTableRows, so that a damaged count
// cannot ask for a large allocation the file does not fill; a row past
// those reads as zeros anyway (TableRows::row).
constexpr uint32_t kMaxTableRows = 0x10000;

class TableReader {
public:
    explicit TableReader(const std::string& path) : file_(path) {}

    bool found() const { return file_.found(); }
    uint32_t readCount() { return file_.readU32(); }
    // The count, held to kMaxTableRows and to the rows of rowBytes bytes
    // (at least) that the rest of the file begins.
    uint32_t readRowCount(size_t rowBytes) {
        const uint32_t count = readCount();
        const size_t held = rowBytes == 0 ? kMaxTableRows : (file_.remaining() + rowBytes - 1) / rowBytes;
        uint32_t rows = count < kMaxTableRows ? count : kMaxTableRows;
        if (held < rows) rows = static_cast<uint32_t>(held);
        return rows;
    }
    int32_t u8() {
        uint8_t b = 0;
        file_.readBytes(&b, 1);
        return b;
    }
    int32_t u16() {
        uint8_t b[2];
        file_.readBytes(b, 2);
        return b[0] | (b[1] << 8);
    }
    void skip(size_t count) {
        const size_t n = count < file_.remaining() ? count : file_.remaining();
        file_.cursor += n;
    }
    // Copies the rest of the file, at most length bytes, to out; returns the
    // bytes copied.
    size_t copyTo(uint8_t* out, size_t length) { return file_.readBytes(out, length) ; }
    std::vector<uint8_t> rest() {
        std::vector<uint8_t> bytes(file_.cursor, file_.end);
        file_.cursor = file_.end;
        return bytes;
    }

private:
    FileBuffer file_;
};

// Rows of a table with their count kept; a row index out of range (an id from
// a file or a save) reads as a row of zeros.
template <typename Row>
struct TableRows {
    std::vector<Row> rows;

    size_t count() const { return rows.size(); }
    const Row& row(size_t i) const {
        static const Row kZero{};
        return i < rows.size() ? rows[i] : kZero;
    }
    Row& mutableRow(size_t i) { return rows.at(i); }
    void clear() { rows.clear(); }
};

template <size_t N>
using WordRows = TableRows<std::array<int32_t, N>>;
template <size_t N>
using ByteRows = TableRows<std::array<uint8_t, N>>;

// Copies the file at path into table (archive first, then disk): a longer
// file is cut to size, a shorter one fills only its own length; a file found
// nowhere changes nothing. Returns the bytes copied.
size_t loadFixedTable(const std::string& path, uint8_t* table, size_t size);

// A list of 16-bit values after a 32-bit count, widened to words.
std::vector<int32_t> loadU16List(const std::string& path);
