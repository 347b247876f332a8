/*
 * Writes and reads big-endian numbers and texts behind their length, one loop serving both widths.
 */
#include "base/Bytes.h"

#include <stdexcept>

ByteWriter& ByteWriter::raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
}

ByteWriter& ByteWriter::string16(std::string_view text) {
    // Checked before the length is written, so a throw leaves the buffer as it was.
    if (text.size() > UINT16_MAX) throw std::length_error("text too long for a 16-bit length");
    return u16(static_cast<uint16_t>(text.size())).raw(text);
}

// The highest byte goes first: 0x1234 in 2 bytes is shifted by 8, then by 0, giving 0x12, 0x34.
ByteWriter& ByteWriter::put(uint32_t value, int size) {
    while (size-- > 0) bytes_ += static_cast<char>(value >> (8 * size));
    return *this;
}

// The result points into the reader's source, which must outlive it.
std::string_view ByteReader::raw(size_t size) {
    if (size > rest_.size()) throw std::out_of_range("packed data ends too early");
    const std::string_view bytes = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return bytes;
}

uint32_t ByteReader::take(size_t size) {
    uint32_t value = 0;
    for (const char byte : raw(size)) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}
