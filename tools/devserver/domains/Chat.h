#pragma once

#include "devserver/core/Domain.h"
#include "proto/broadcast.pb.h"

namespace devserver {

/// Carries talk, horns and broadcasts between the clients. It passes on what players write as it is.
class Chat : public Domain {
public:
    /// Tells everybody by a row of `showOff`.
    void showOff(int64_t templateId, const std::vector<std::string>& params);
    /// Tells everybody on the banner and in the world channel.
    void announce(const std::string& markup);
    /// Says a line in a channel for the speaker, as if typed there; `channel` 3 is the guild's.
    void say(Player& speaker, int channel, const std::string& msg);

private:
    void init() override;
    void onEnterGame(Player& player) override;

    void talk(Player& player, const moxproto::m_chat_in_channel_tos& request);
    void whisper(Player& player, const moxproto::m_chat_in_pairs_tos& request);
    void showGoods(Player& player, const moxproto::m_chat_show_goods_tos& request);
    void describeGoods(Player& player, const moxproto::m_chat_get_goods_tos& request);
    void blowHorn(Player& player, const moxproto::m_broadcast_laba_tos& request);
    void blacklist(Player& player, const moxproto::m_chat_add_black_tos& request);

    /// Signs the line and sends it to whoever hears its channel.
    void carry(Player& speaker, moxproto::m_chat_in_channel_toc line);
    bool hears(Player& listener, Player& speaker, int channel) const;
};

}  // namespace devserver
