// The lenient reading of the field map files: a value whose bytes lie past
// the end of the file (or of a missing file) reads as 0 and the read position
// stays where it is; copies stop at the end of the data. A file that is there
// but ends before a value it should hold (a copy cut short) is logged once,
// when the reader is done with it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/files/FileBuffer.h"
#include "engine/base/LogOnce.h"
#include "field/map/FieldDataDamage.h"

class MapFileReader {
public:
    explicit MapFileReader(const std::string& path) : path_(path), file_(path) {}
    ~MapFileReader() {
        if (endedEarly_) cocos2d::logOnce("field: " + path_ + " ends early; what lies past its end reads as 0");
    }
    MapFileReader(const MapFileReader&) = delete;
    MapFileReader& operator=(const MapFileReader&) = delete;

    bool found() const { return file_.found(); }
    size_t remaining() const { return file_.remaining(); }

    uint32_t u8() {
        if (file_.remaining() < 1) return pastTheEnd();
        return *file_.cursor++;
    }
    uint32_t u16() {
        if (file_.remaining() < 2) return pastTheEnd();
        const uint32_t value = file_.cursor[0] | (file_.cursor[1] << 8);
        file_.cursor += 2;
        return value;
    }
    uint32_t u32() { return file_.remaining() < 4 ? pastTheEnd() : file_.readU32(); }

    // Copies up to length bytes to dest and advances; returns the bytes
    // copied. dest past the copied bytes is left as it was.
    size_t copyTo(uint8_t* dest, size_t length) {
        const size_t count = length < file_.remaining() ? length : file_.remaining();
        if (count > 0 && dest != nullptr) std::memcpy(dest, file_.cursor, count);
        file_.cursor += count;
        return count;
    }
    // As copyTo, for length bytes the file should hold: a found file that
    // holds fewer is marked short.
    size_t copyExpected(uint8_t* dest, size_t length) {
        const size_t count = copyTo(dest, length);
        if (count < length) pastTheEnd();
        return count;
    }
    // Moves past up to length bytes.
    void skip(size_t length) { file_.cursor += length < file_.remaining() ? length : file_.remaining(); }

private:
    // A value asked for past the end: 0, and a found file is marked short.
    uint32_t pastTheEnd() {
        if (!endedEarly_ && file_.found()) {
            endedEarly_ = true;
            fielddata::noteDamagedFile();
        }
        return 0;
    }

    std::string path_;
    FileBuffer file_;
    bool endedEarly_ = false;
};

// The path of a numbered map file: format takes one or two int numbers.
inline std::string mapFilePath(const char* format, int first, int second = 0) {
    char path[128];
    std::snprintf(path, sizeof path, format, first, second);
    return path;
}
