#include "gallery/Samples.h"
#include "features/mail/server/Letters.h"
#include "game/social/SocialEvents.h"

namespace gallery {
namespace {

/// When the player's letter was written: the day before the server's clock stands still in the gallery.
constexpr int64_t SENT_AT = 1715659200;
/// Its id, which the game's letters, counted from 1, never reach here.
constexpr int64_t PLAYERS_LETTER = 99;

/// An inbox of a player's letter and the game's rewards, one of them read and taken.
void fillInbox(LocalWorld& world) {
    auto& letters = world.domain<devserver::Letters>();
    devserver::Player& role = world.player();
    auto& inbox = devserver::Letters::inbox(role);
    inbox.clear_letters();  // the same each time, in a world that an earlier sample may have filled
    auto& fromPlayer = *inbox.add_letters();
    fromPlayer.set_id(PLAYERS_LETTER);
    fromPlayer.set_type(2);
    fromPlayer.set_sender_name("云中鹤");
    fromPlayer.set_title("约战");
    fromPlayer.set_text("今晚八点荣耀之战见，不见不散！带上你的队友，我们一起冲榜。");
    fromPlayer.set_send_time(SENT_AT);
    letters.send(role, {.title = "荣耀之战奖励",
                        .text = "恭喜你在本次天下第一活动中获胜，获胜奖励请查收附件。",
                        .goods = {{10000006, 1, true}, {22700101, 5, true}, {21000111, 2000, true}}});
    inbox.mutable_letters(0)->set_is_read(true);
    inbox.mutable_letters(0)->set_goods_taken(true);
    // The last one sends the whole inbox.
    letters.send(
        role, {.title = "激活码礼包", .text = "你已成功兑换激活码，礼包请查收附件。", .goods = {{21000101, 5, true}}});
}

const Samples samples{
    {.name = "MailView",
     .prepare = fillInbox,
     .differsOnReopening = "the letter being read stays chosen as the flower round's prize arrives at the turn; a "
                           "reopening chooses the newest"},
    {.name = "MailView.fromPlayer", .prepare = fillInbox, .request = {.options = MailTo{.id = PLAYERS_LETTER}}},
    {.name = "MailView.write", .request = {.options = MailTo{.defaultchannel = MAIL_CHANNEL_WRITE, .name = "云中鹤"}}},
};

}  // namespace
}  // namespace gallery
