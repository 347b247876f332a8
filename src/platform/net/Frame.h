#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One message on the wire, in either direction: a 32-bit length (of all that follows), 16 reserved bits, the module
/// id, the method id and the body, big-endian.
struct Frame {
    uint16_t moid = 0;
    uint16_t miid = 0;
    std::string body;

    std::string encode() const;
    bool operator==(const Frame&) const = default;
};

/// Cuts a byte stream, however it arrives in pieces, into frames.
class FrameReader {
public:
    static constexpr uint32_t MAX_FRAME_LENGTH = 4 * 1024 * 1024;

    void feed(std::string_view bytes);
    /// The next whole frame, if one has arrived.
    std::optional<Frame> next();
    /// Bytes fed that no frame has taken yet.
    size_t pending() const { return buffer_.size() - consumed_; }
    /// A length was impossible: nothing after it can be trusted, and the connection must be closed.
    bool broken() const { return broken_; }

private:
    std::string buffer_;
    size_t consumed_ = 0;
    bool broken_ = false;
};
