#pragma once

// Destination of a whole-file read: the reader sizes it, then fills buffer().

#include <cstddef>
#include <string>

#include "engine/base/Data.h"

namespace cocos2d {

class ResizableBuffer {
public:
    virtual ~ResizableBuffer() = default;
    // Returns false when the memory cannot be had.
    virtual bool resize(size_t size) = 0;
    virtual void* buffer() const = 0;
};

template <typename T>
class ResizableBufferAdapter;

template <>
class ResizableBufferAdapter<std::string> : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(std::string* s) : _s(s) {}
    bool resize(size_t size) override {
        _s->resize(size);
        return true;
    }
    void* buffer() const override { return _s->empty() ? nullptr : &(*_s)[0]; }

private:
    std::string* _s;
};

template <>
class ResizableBufferAdapter<Data> : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(Data* d) : _d(d) {}
    bool resize(size_t size) override;
    void* buffer() const override { return _d->getBytes(); }

private:
    Data* _d;
};

}  // namespace cocos2d
