#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Packs big-endian values.
class ByteWriter {
public:
    ByteWriter& u16(uint16_t value) { return put(value, 2); }
    ByteWriter& u32(uint32_t value) { return put(value, 4); }
    ByteWriter& raw(std::string_view bytes);
    /// The text behind its 16-bit length; throws when it is too long for that.
    ByteWriter& string16(std::string_view text);

    const std::string& bytes() const { return bytes_; }

private:
    ByteWriter& put(uint32_t value, int size);

    std::string bytes_;
};

/// Unpacks what `ByteWriter` packs. Reading past the end throws `std::out_of_range`.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return take(4); }
    std::string_view raw(size_t size);
    std::string_view string16() { return raw(u16()); }

    size_t remaining() const { return rest_.size(); }

private:
    uint32_t take(size_t size);

    std::string_view rest_;
};
