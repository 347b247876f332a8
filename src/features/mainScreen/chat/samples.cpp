/*
 * Readies the chat screens for the gallery. Each entry of `chatSamples` pairs a screen with an
 * optional `prepare`, which either pushes server messages into the local world or writes to the
 * chat model, and with an optional tap for `then`. The variant with voice swaps the shared voice
 * controller first and then runs the same `chatter`.
 */
#include "gallery/Samples.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Peers.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "features/mainScreen/chat/VoiceController.h"

namespace gallery {
namespace {

using namespace moxproto;

const std::string SWORDSMAN =
    "{ roleid: 71 rolename: '听雪楼主' category: 1 sex: 1 faction_id: 2 vip: 2 super_vip_level: 6 titles: 1 "
    "clothes_head: 1 clothes_chat: 1 }";
const std::string HEALER = "{ roleid: 72 rolename: '青鸾' category: 3 sex: 2 faction_id: 1 free_vip_level: 5 }";

// Joins two pieces of message text, so `role` must be a whole braced block and `fields` further
// fields of the same message.
void say(LocalWorld& world, const std::string& role, const std::string& fields) {
    world.push<m_chat_in_channel_toc>("succ: true role_info " + role + fields);
}

void chatter(LocalWorld& world) {
    // The guild channel's lines are the role's own guild's: a guild that the server knows, which answers what the
    // screen asks of it.
    world.domain<devserver::Peers>().foundGuild(world.player());
    say(world, HEALER, "channel_type: 3 system_flag: true msg: '青鸾加入了帮派'");
    say(world, HEALER, "channel_type: 3 msg: '今晚八点帮派集合' voice_guid: 'v1' voice_len: 6");
    say(world, HEALER, "channel_type: 21 msg: '有人一起去矿洞吗'");
    world.push<m_chat_in_pairs_toc>("succ: true msg: '在吗？&γ' from_role_info " + HEALER);
    world.push<m_broadcast_laba_toc>("content: '霜原第一大帮收人，活跃的来！&β' role_info " + SWORDSMAN);
    say(world, HEALER, R"(channel_type: 1 color: 12 msg: "<a href='event:9=1011017=72=12'>[霜华剑]</a>")");
    // The name, role id and item number repeat those of HEALER and of the link in the line above,
    // so change them together.
    world.domain<devserver::Chat>().showOff(4, {"青鸾", "72", "1011017"});
    say(world, SWORDSMAN, "channel_type: 1 msg: '烬火深渊的首领刷新了，缺两个输出一个治疗，要来的速度进组&δ&ε'");
}

// Answers only that voice can be used; recording and playing fall through to the empty bodies of
// the base.
struct Recorder : VoiceController {
    bool isVoiceExecutable() const override { return true; }
};

void chatterWithVoice(LocalWorld& world) {
    // The slot takes ownership and destroys the controller it held, so a reference from
    // `current()` must not be kept across this call.
    VoiceController::install(std::make_unique<Recorder>());
    chatter(world);
}

void rememberHorns(LocalWorld&) {
    for (const char* content : {"收购强化石，价格好商量", "霜原第一大帮收人，活跃的来！&β"}) {
        ChatModel::getInstance().addMsgToLabaRecord(content);
    }
}

// Captures the bare pointer, so `name` has to outlive the returned function, as a string literal
// does.
auto tapping(const char* name) {
    return [name](LocalWorld& world) { world.tap(name); };
}

const Samples chatSamples{
    {.name = "ChatView", .prepare = chatter},
    // The picker opens over the lines, as a menu does.
    {.name = "ChatView.emoticons",
     .prepare = chatter,
     .then = tapping("expressionBtn"),
     .tolerated = {"picture emoticon"}},
    {.name = "ChatView.voice", .prepare = chatterWithVoice, .request = {.index = CHANNEL::FAMILY}},
    {.name = "MainUIChatView", .view = "MainUIView", .prepare = chatter},
    {.name = "ChatView.menu", .prepare = chatter, .request = {.index = CHANNEL::WORLD}, .then = tapping("portrait")},
    {.name = "ChatLaBaView.emoticons", .then = tapping("expressionBtn"), .tolerated = {"picture emoticon"}},
    {.name = "ChatLaBaView", .prepare = rememberHorns},
};

}  // namespace
}  // namespace gallery
