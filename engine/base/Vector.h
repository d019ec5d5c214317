/*
 * Wraps a std::vector of pointers in which every slot owns one reference: adding an object retains
 * it, removing it releases it, and an object held twice is retained twice. popBack, erase and
 * clear take the pointer out of _data before the release, because that release may destroy the
 * object and run code that looks at this container again.
 */
#pragma once

// An ordered container of Ref pointers that retains what it holds.

#include <sys/types.h>

#include <initializer_list>
#include <vector>

namespace cocos2d {

// T is the pointer type itself, as in Vector<Node*>, and what it points to must offer retain and
// release.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references move along with the pointers, so no count changes.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    ~Vector() { clear(); }
    Vector& operator=(const Vector& other) {
        // Without this test, assigning a vector to itself would release and lose its contents
        // before the copy.
        if (this != &other) {
            clear();
            _data = other._data;
            retainAll();
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    void reserve(ssize_t n) { _data.reserve(static_cast<size_t>(n)); }
    // Throws std::out_of_range for a bad index, a negative one included since it becomes a huge
    // size_t; operator[] does not check.
    T at(ssize_t i) const { return _data.at(static_cast<size_t>(i)); }
    T operator[](ssize_t i) const { return _data[static_cast<size_t>(i)]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    bool contains(T object) const { return getIndex(object) >= 0; }
    ssize_t getIndex(T object) const {
        for (size_t i = 0; i < _data.size(); ++i) {
            if (_data[i] == object) return static_cast<ssize_t>(i);
        }
        return -1;
    }

    void pushBack(T object) {
        // Null is skipped, so a pushBack may leave the size unchanged.
        if (object == nullptr) return;
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other) pushBack(object);
    }
    // index runs from 0 to size(), where size() appends.
    void insert(ssize_t index, T object) {
        if (object == nullptr) return;
        object->retain();
        _data.insert(_data.begin() + index, object);
    }
    void popBack() {
        if (_data.empty()) return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // index must name an existing element; it is not checked.
    void erase(ssize_t index) {
        T object = _data[static_cast<size_t>(index)];
        _data.erase(_data.begin() + index);
        object->release();
    }
    // Removes the first occurrence only, and does nothing if the object is absent.
    void eraseObject(T object) {
        ssize_t i = getIndex(object);
        if (i >= 0) erase(i);
    }
    void replace(ssize_t index, T object) {
        // Retaining first keeps an object alive when it replaces itself. Unlike in pushBack,
        // object must not be null.
        object->retain();
        _data[static_cast<size_t>(index)]->release();
        _data[static_cast<size_t>(index)] = object;
    }
    void clear() {
        // After the swap, code run by a release finds the container empty, and anything it adds
        // stays.
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) object->release();
    }

    const std::vector<T>& asStdVector() const { return _data; }

private:
    void retainAll() {
        for (T object : _data) object->retain();
    }
    std::vector<T> _data;
};

}  // namespace cocos2d
