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

struct Catalog {
    Catalog() {
        // The library would write to the console about a bad text; its callers report what they drop.
        pb::SetLogHandler(nullptr);
        for (const char* file : MessageCatalog::schemaFiles()) {
            addFile(*pb::DescriptorPool::generated_pool()->FindFileByName(file));
        }
        std::ranges::sort(kinds, {}, &MessageKind::name);
        for (const MessageKind& kind : kinds) {
            (kind.direction == Direction::Request ? requests : replies)[kind.key()] = &kind;
            byType[kind.prototype->GetDescriptor()] = &kind;
        }
    }

    void addFile(const pb::FileDescriptor& file) {
        for (int i = 0; i < file.message_type_count(); ++i) {
            const pb::Descriptor* type = file.message_type(i);
            if (!type->options().HasExtension(moxproto::miid)) continue;
            kinds.push_back({.name = type->name(),
                             .direction = type->name().ends_with("_tos") ? Direction::Request : Direction::Reply,
                             .moid = static_cast<std::uint16_t>(file.options().GetExtension(moxproto::moid)),
                             .miid = static_cast<std::uint16_t>(type->options().GetExtension(moxproto::miid)),
                             .prototype = pb::MessageFactory::generated_factory()->GetPrototype(type)});
        }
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

const MessageKind& of(const pb::Message& message) {
    const MessageKind* kind = valueOr(catalog().byType, message.GetDescriptor());
    if (!kind) throw std::invalid_argument(message.GetTypeName() + " is neither a request nor a reply");
    return *kind;
}

std::string frame(const pb::Message& message) {
    const MessageKind& kind = of(message);
    return Frame{kind.moid, kind.miid, message.SerializeAsString()}.encode();
}

}  // namespace MessageCatalog
