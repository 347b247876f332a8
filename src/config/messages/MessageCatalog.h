#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

/// A request or reply of the schema and its place on the wire.
struct MessageKind {
    enum class Direction { Request, Reply };

    std::string name;
    Direction direction = Direction::Request;
    std::uint16_t moid = 0;
    std::uint16_t miid = 0;
    const google::protobuf::Message* prototype = nullptr;
    /// A request that the schema lets go out before the player is in the world.
    bool beforeWorld = false;
    /// A request that the server answers by taking the role to another map, or the reply that answers one.
    bool movesRole = false;

    /// How a reply says whether its request succeeded: `err_code` (or `error_code`) 0, or `succ` where it has that,
    /// and why not in `reason`. Null where it has no such field.
    const google::protobuf::FieldDescriptor* code = nullptr;
    const google::protobuf::FieldDescriptor* succ = nullptr;
    const google::protobuf::FieldDescriptor* reason = nullptr;

    std::uint32_t key() const;
    bool saysWhetherItSucceeded() const { return code || succ; }
};

/// What a reply says of its request.
struct Outcome {
    bool succeeded = true;
    std::int64_t code = 0;
    std::string reason;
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

/// What the reply says of its request; success for a kind that says nothing.
Outcome outcomeOf(const google::protobuf::Message& reply);

/// The message as it goes on the wire, header and body.
std::string frame(const google::protobuf::Message& message);

}  // namespace MessageCatalog
