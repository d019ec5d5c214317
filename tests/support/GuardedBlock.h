#pragma once

// A block of memory that ends where a page the process may neither read nor
// write begins: a library that reads or writes one byte past the block (one
// the sanitizer does not see into) stops the test program at that byte.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace testsupport {

class GuardedBlock {
public:
    explicit GuardedBlock(size_t bytes) {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t usable = (bytes + page - 1) / page * page;
        mappedBytes_ = usable + page;
        void* mapped = ::mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return;
        mapped_ = static_cast<uint8_t*>(mapped);
        if (::mprotect(mapped_ + usable, page, PROT_NONE) != 0) return;
        data_ = mapped_ + usable - bytes;
    }
    ~GuardedBlock() {
        if (mapped_ != nullptr) ::munmap(mapped_, mappedBytes_);
    }
    GuardedBlock(const GuardedBlock&) = delete;
    GuardedBlock& operator=(const GuardedBlock&) = delete;

    // Null when the system gave no such block.
    uint8_t* data() const { return data_; }

private:
    uint8_t* mapped_ = nullptr;
    size_t mappedBytes_ = 0;
    uint8_t* data_ = nullptr;
};

}  // namespace testsupport
