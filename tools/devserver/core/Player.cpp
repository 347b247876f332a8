#include "devserver/core/Player.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "devserver/core/Session.h"

namespace devserver {

Player::Player() = default;
Player::~Player() = default;

Message& Player::saved(const Message& prototype, const std::string& key) {
    auto& record = records_[prototype.GetTypeName() + "/" + key];
    if (!record) record.reset(prototype.New());
    return *record;
}

void Player::send(const Message& message) const {
    if (session) session->send(message);
}

std::string Player::serialize() const {
    std::map<std::string, std::string> records;
    for (const auto& [key, record] : records_) records[key] = text::toHex(record->SerializeAsString());
    const nlohmann::json json = {{"id", id},       {"account", account},   {"name", name},
                                 {"marks", marks}, {"counters", counters}, {"records", records}};
    return json.dump(1);
}

std::unique_ptr<Player> Player::parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    auto player = std::make_unique<Player>();
    json.at("id").get_to(player->id);
    json.at("account").get_to(player->account);
    json.at("name").get_to(player->name);
    json.at("marks").get_to(player->marks);
    json.at("counters").get_to(player->counters);
    for (const auto& [key, hex] : json.at("records").get<std::map<std::string, std::string>>()) {
        const size_t slash = key.find('/');
        const auto* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(key.substr(0, slash));
        if (!type) continue;
        const Message& prototype = *google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        player->saved(prototype, key.substr(slash + 1)).ParseFromString(text::fromHex(hex).value());
    }
    return player;
}

}  // namespace devserver
