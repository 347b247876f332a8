/*
 * Builds and cuts length-prefixed frames; feed only appends bytes, and next takes one frame per
 * call, so it must be repeated until it gives nothing.
 */
#include "platform/net/Frame.h"

#include <utility>

#include "base/Bytes.h"

namespace {

constexpr uint32_t LENGTH_BYTES = 4;
constexpr uint32_t ID_BYTES = 6;

}  // namespace

std::string Frame::encode() const {
    // A body of 3 bytes gives a length of 9, and the frame takes 13 bytes in all.
    return ByteWriter().u32(static_cast<uint32_t>(body.size()) + ID_BYTES).u16(0).u16(moid).u16(miid).raw(body).bytes();
}

void FrameReader::feed(std::string_view bytes) {
    if (broken_) return;
    // Bytes already taken are dropped here in one go, so that next need not shift the buffer for
    // each frame.
    buffer_.erase(0, std::exchange(consumed_, 0));
    buffer_ += bytes;
}

std::optional<Frame> FrameReader::next() {
    ByteReader reader(std::string_view(buffer_).substr(consumed_));
    if (broken_ || reader.remaining() < LENGTH_BYTES) return std::nullopt;
    const uint32_t length = reader.u32();
    broken_ = length < ID_BYTES || length > MAX_FRAME_LENGTH;
    if (broken_ || reader.remaining() < length) return std::nullopt;
    consumed_ += LENGTH_BYTES + length;
    reader.u16();
    return Frame{.moid = reader.u16(), .miid = reader.u16(), .body = std::string(reader.raw(length - ID_BYTES))};
}
