#pragma once
// The byte stream through which every record and text file is read and written.
#include <cstdint>
#include <string>

namespace lv {

class Stream {
public:
    virtual ~Stream() = default;
    virtual const std::u16string& getName() const = 0;
    virtual uint32_t read(void* buffer, uint32_t bytes) = 0;
    virtual uint32_t write(const void* buffer, uint32_t bytes) = 0;
    virtual uint32_t getSize() = 0;
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    virtual uint32_t seek(int32_t distance, int origin) = 0;
    virtual uint32_t tell() = 0;
};

} // namespace lv
