#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

/// A request or reply of the schema and its place on the wire.
struct MessageKind {
    enum class Direction { Request, Reply };

    std::string name;
    Direction direction = Direction::Request;
    std::uint16_t moid = 0;
    std::uint16_t miid = 0;
    const google::protobuf::Message* prototype = nullptr;

    std::uint32_t key() const;
};

constexpr std::uint32_t messageKey(int moid, int miid) {
    return moid * 65536u + miid;
}

/// Every message of proto/, for the client and the local server alike. Usable from any thread.
namespace MessageCatalog {

/// The names of the schema's files. The build writes this list.
std::span<const char* const> schemaFiles();

/// Sorted by name.
std::span<const MessageKind> all();

// Null when there is no such kind.
const MessageKind* find(MessageKind::Direction direction, std::uint32_t key);
const MessageKind* find(std::string_view name);

/// Throws for a record that is neither request nor reply.
const MessageKind& of(const google::protobuf::Message& message);

/// The message as it goes on the wire, header and body.
std::string frame(const google::protobuf::Message& message);

}  // namespace MessageCatalog
