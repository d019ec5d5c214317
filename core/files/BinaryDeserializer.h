#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Readers of fixed-layout records: a record type lists its fields by calling
// process(kind, &field) once per field in order, and the processor fills them.
namespace nsSerialize {

enum FieldKind : int {
    kInt32 = 0,   // signed 32-bit, 4 bytes little-endian
    kString = 1,  // std::string, a 128-byte field holding text up to its first NUL
};

class Processor {
public:
    virtual ~Processor() = default;
    virtual void process(int kind, void* field) = 0;
};

class Deserializer : public Processor {};

// Reads from bytes the caller owns (they must outlive the reading). A field
// that does not fit in what is left reads as 0 or "" and ends the data.
class BinaryDeserializer : public Deserializer {
public:
    static constexpr size_t kStringFieldSize = 128;

    BinaryDeserializer(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    void process(int kind, void* field) override;
    virtual bool hasMore() const { return position_ < size_; }
    virtual int32_t readInt32();
    virtual std::string readString();

    size_t position() const { return position_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace nsSerialize
