/*
 * Fills the beast fight's side panel from messages its owner hands on, and offers the next buff
 * for sale. updateFbInfo stores the offers and passes the owned buffs to updateBuffList, which
 * sets the buy button's state; buyBuff reads the same two lists. Hiding goes through an event, so
 * its listener decides when slideOut and slideIn run.
 */
#include "features/festival/newYear/MonsterDamageRankingView.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "features/festival/newYear/NewYearEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "proto/yuan_dan.send.h"
#include "tables/buffVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"

std::string MonsterDamageRankingView::minutes(int64_t seconds) {
    // Both parts are clamped, since a C++ remainder keeps its sign: -3 would otherwise give
    // "00:-3", not "00:00".
    return fmt::format("{:02}:{:02}", std::max<int64_t>(seconds, 0) / 60, std::max<int64_t>(seconds, 0) % 60);
}

namespace {
constexpr float SLIDE_SECONDS = 0.5f, SLIDE_DISTANCE = 385;
}  // namespace

void MonsterDamageRankingView::slideOut(std::function<void()> done) {
    // A second call while the view is out must not take the shifted position as resting_, or it
    // would slide another 385 to the left.
    if (!out_) resting_ = getPosition();
    out_ = true;
    stopAllActions();
    runAction(act::sequence(act::eased(Ease::BackOut, act::moveTo(SLIDE_SECONDS, resting_ - Vec2{SLIDE_DISTANCE, 0})),
                            act::call(std::move(done))));
}

void MonsterDamageRankingView::slideIn() {
    // Without an earlier slideOut, resting_ holds no position to return to.
    if (!out_) return;
    out_ = false;
    stopAllActions();
    runAction(act::eased(Ease::BackIn, act::moveTo(SLIDE_SECONDS, resting_)));
}

void MonsterDamageRankingView::build() {
    place("hide", ui::newCustomButton("#newyear/rocket.png",
                                      [] { dispatchEvent<EventType::NEWYEAR_MONSTER_INFO_VISIBLE>(false); }));
    place("buy", ui::newGreen3Button("购买BUFF", [this] { buyBuff(); })).setGrey(true);
    for (const char* name : {"myRank", "myName", "myDamage"}) setText(name, "");
    // It stands where the quest tracker does, which makes way while the fight's view is open; the main screen may
    // have placed the tracker in this very frame.
    after(0, [] { MainUIModel::getInstance().setMisPanelVisible(false); });
    // The screen's left icons (时装任务, 战令) stand aside from it, as from the maps' other side panels.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Side, .keepsItsPlace = true});
    addEnterListener([] { ScreenRoom::getInstance().moved(); });
    addExitListener([] { ScreenRoom::getInstance().moved(); });
}

void MonsterDamageRankingView::updateFbInfo(const moxproto::m_yuan_dan_fb_info_toc& info) {
    shop_list_.assign(info.shop_list().begin(), info.shop_list().end());
    // Lowest price first, so that buyBuff's first match is the cheapest buff not yet owned: with
    // offers at 50 and 20 and none owned, it asks for 20. The offers must be in place before
    // updateBuffList compares against them.
    std::ranges::stable_sort(shop_list_, {}, &moxproto::p_yuan_dan_kv::val);
    updateBuffList({info.buff_list().begin(), info.buff_list().end()});
}

void MonsterDamageRankingView::updateBuffList(std::vector<int32_t> owned) {
    buff_list_ = std::move(owned);
    // With no offers all_of is true, so the button is grey then too.
    const bool allOwned =
        std::ranges::all_of(shop_list_, [this](const auto& offer) { return contains(buff_list_, offer.key()); });
    get<UIButton>("buy").setGrey(allOwned);
}

void MonsterDamageRankingView::buyBuff() {
    const auto offer =
        std::ranges::find_if(shop_list_, [this](const auto& offer) { return !contains(buff_list_, offer.key()); });
    if (offer == shop_list_.end()) return;
    const auto buff = gameconfig::buffVO().find(offer->key());
    if (!buff) return;
    // The key is copied into the callback, as shop_list_ may be replaced while the question is
    // open. Nothing is marked as owned here; that waits for updateBuffList.
    ui::createAlertView(
        {.desc = HtmlUtil::format("消耗{}钻石可增加{}攻击/仙力/巫力，是否购买BUFF？", offer->val(), buff->attack()),
         .btns = {{"取消"}, {"确定", [key = offer->key()] { send::m_yuan_dan_fb_buff_buy_tos(key); }}},
         .alertTag = "fbbuybuff",
         .needCheckBox = false});
}

void MonsterDamageRankingView::updateRankingView(const moxproto::m_yuan_dan_fb_rank_toc& ranking) {
    ranking_list_.assign(ranking.list().begin(), ranking.list().end());
    // Index 0 means not ranked: the role's own line then keeps what it last showed.
    if (ranking.my_info().index() != 0) {
        setText("myRank", text::number(ranking.my_info().index()));
        // Names are other players' words: plain text.
        setText("myName", ranking.my_info().role_name());
        setText("myDamage", text::number(ranking.my_info().damage()));
    }
    std::ranges::stable_sort(ranking_list_, {}, &moxproto::p_yuan_dan_rank::index);
    if (ranking_list_.empty()) {
        ui::removeSelf(list_);
        return;
    }
    // The table reads ranking_list_ by index as it draws, so a later ranking needs just a flush
    // with the new row count. After an empty ranking has removed it, the next one builds it again.
    if (!list_)
        list_ = place("list", ui::newSimpleTableview({.cell = "MonsterDamageRankingView.row",
                                                      .updateCell = [this](TableCell& row, int index) {
                                                          const auto* entry = nth(ranking_list_, index);
                                                          if (!entry) return;
                                                          row.setText("rank", text::number(entry->index()));
                                                          row.setText("name", entry->role_name());
                                                          row.setText("damage", text::number(entry->damage()));
                                                      }}));
    list_->flushView(static_cast<int>(ranking_list_.size()));
}
