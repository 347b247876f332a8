/*
 * Builds a catalogue of the protocol's message types from the options in their compiled schemas
 * and answers lookups by key, name or message object. It is built at its first use and then stays
 * constant, so the pointers it hands out remain valid. outcomeOf reads a reply through the fields
 * found during the build, and frame puts the two ids together with the serialised body. Both begin
 * with of, so they throw for a type outside the catalogue.
 */
#include "config/messages/MessageCatalog.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/Containers.h"
#include "platform/net/Frame.h"
#include "proto/options.pb.h"

namespace pb = google::protobuf;

namespace {

using Direction = MessageKind::Direction;
using Type = pb::FieldDescriptor::CppType;

// The three maps point into kinds, so the vector must not grow or be reordered once they are
// filled, and a copied catalogue would still point into the original.
struct Catalog {
    Catalog() {
        // The library would write to the console about a bad text; its callers report what they drop.
        pb::SetLogHandler(nullptr);
        for (const char* file : MessageCatalog::schemaFiles()) {
            addFile(*pb::DescriptorPool::generated_pool()->FindFileByName(file));
        }
        // Sorting moves the elements, so it has to come before any pointer to them is taken.
        std::ranges::sort(kinds, {}, &MessageKind::name);
        for (const MessageKind& kind : kinds) {
            (kind.direction == Direction::Request ? requests : replies)[kind.key()] = &kind;
            byType[kind.prototype->GetDescriptor()] = &kind;
        }
        // The flag spreads to all kinds with the same key, replies included: if request 12/3 moves
        // the role, reply 12/3 is marked too. The keys are collected first because a reply may be
        // sorted before its request.
        std::unordered_map<std::uint32_t, bool> moving;
        for (const MessageKind& kind : kinds) {
            if (kind.movesRole) moving[kind.key()] = true;
        }
        for (MessageKind& kind : kinds) kind.movesRole = moving.contains(kind.key());
    }

    void addFile(const pb::FileDescriptor& file) {
        for (int i = 0; i < file.message_type_count(); ++i) {
            const pb::Descriptor* type = file.message_type(i);
            if (!type->options().HasExtension(moxproto::miid)) continue;
            const bool request = type->name().ends_with("_tos");
            // err_code takes precedence: when it exists, error_code is not looked at, whatever the
            // type of err_code.
            const pb::FieldDescriptor* code = type->FindFieldByName("err_code");
            kinds.push_back(
                {.name = type->name(),
                 .direction = request ? Direction::Request : Direction::Reply,
                 .moid = static_cast<std::uint16_t>(file.options().GetExtension(moxproto::moid)),
                 .miid = static_cast<std::uint16_t>(type->options().GetExtension(moxproto::miid)),
                 .prototype = pb::MessageFactory::generated_factory()->GetPrototype(type),
                 .beforeWorld = type->options().GetExtension(moxproto::before_world),
                 .movesRole = request && type->options().GetExtension(moxproto::moves_role),
                 .code = request ? nullptr
                                 : single(code ? code : type->FindFieldByName("error_code"), Type::CPPTYPE_INT32,
                                          Type::CPPTYPE_INT64),
                 .succ = request ? nullptr : single(type->FindFieldByName("succ"), Type::CPPTYPE_BOOL),
                 .reason = request ? nullptr : single(type->FindFieldByName("reason"), Type::CPPTYPE_STRING)});
        }
    }

    /// The field, if it is a single value of one of the types.
    static const pb::FieldDescriptor* single(const pb::FieldDescriptor* field, Type type, Type other = Type{}) {
        if (!field || field->is_repeated()) return nullptr;
        // The default Type{} is 0, which is no CppType, so a caller that names one type gets no
        // second match.
        return field->cpp_type() == type || field->cpp_type() == other ? field : nullptr;
    }

    std::vector<MessageKind> kinds;
    std::unordered_map<std::uint32_t, const MessageKind*> requests;
    std::unordered_map<std::uint32_t, const MessageKind*> replies;
    std::unordered_map<const pb::Descriptor*, const MessageKind*> byType;
};

const Catalog& catalog() {
    static const Catalog instance;
    return instance;
}

}  // namespace

std::uint32_t MessageKind::key() const {
    return messageKey(moid, miid);
}

namespace MessageCatalog {

std::span<const MessageKind> all() {
    return catalog().kinds;
}

const MessageKind* find(Direction direction, std::uint32_t key) {
    return valueOr(direction == Direction::Request ? catalog().requests : catalog().replies, key);
}

const MessageKind* find(std::string_view name) {
    return findIf(catalog().kinds, [&](const MessageKind& kind) { return kind.name == name; });
}

// Types are recognised by the address of their descriptor, so a message of the same name from
// another descriptor pool is not found.
const MessageKind& of(const pb::Message& message) {
    const MessageKind* kind = valueOr(catalog().byType, message.GetDescriptor());
    if (!kind) throw std::invalid_argument(message.GetTypeName() + " is neither a request nor a reply");
    return *kind;
}

Outcome outcomeOf(const pb::Message& reply) {
    const MessageKind& kind = of(reply);
    const pb::Reflection& fields = *reply.GetReflection();
    Outcome outcome;
    if (kind.code) {
        // Reflection getters must fit the field's exact type; the library aborts on a mismatch.
        outcome.code = kind.code->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32 ? fields.GetInt32(reply, kind.code)
                                                                                   : fields.GetInt64(reply, kind.code);
    }
    // Where succ exists it decides alone: true with code 5 is a success. Without it, code 0
    // succeeds and code 3 fails, and only a failure gets its reason read.
    outcome.succeeded = kind.succ ? fields.GetBool(reply, kind.succ) : outcome.code == 0;
    if (kind.reason && !outcome.succeeded) outcome.reason = fields.GetString(reply, kind.reason);
    return outcome;
}

std::string frame(const pb::Message& message) {
    const MessageKind& kind = of(message);
    return Frame{kind.moid, kind.miid, message.SerializeAsString()}.encode();
}

}  // namespace MessageCatalog
