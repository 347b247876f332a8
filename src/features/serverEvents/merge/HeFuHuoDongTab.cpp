/*
 * Maps merge activity types to their pages, lists the pages that stand apart from the types, and
 * builds the tab that frames either kind. One constant table holds each type's maker together with
 * its look, so creating a page and naming the pictures it needs read the same row. A tab with a
 * table row builds its banner, rules and days, adds the page, then asks the server for progress;
 * the reply fills in the days. A tab without a row places its page and nothing else.
 */
#include <fmt/format.h>

#include "base/Containers.h"

#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/serverEvents/merge/HeFuHuoDongView.h"
#include "game/items/GoodsModel.h"

namespace {

struct PageKind {
    int64_t type;
    std::unique_ptr<MergePage> (*make)();
    /// What its layout draws beyond the panel's first atlas; the banner is `hasMergeBanner`'s.
    MergePageLook look;
};

/// A ladder's goods, as a page's look names them.
template <int64_t TYPE>
ItemList ladderGoods() {
    // `MergePageLook::goods` is a plain function pointer and cannot carry a type as data, so the
    // type is baked in as a template argument.
    return mergeLadderGoods(TYPE);
}

// The looks are constant but their goods are functions, called on demand, so rewards that depend
// on the day or the role are read at that moment. A type with no row here has no page.
constexpr PageKind PAGES[] = {
    {HeFuHuoDongModel::RECHARGE, newLeiChongYLView, {.goods = ladderGoods<HeFuHuoDongModel::RECHARGE>}},
    {HeFuHuoDongModel::TREASURE, newBaoZangYLView, {.goods = ladderGoods<HeFuHuoDongModel::TREASURE>}},
    {HeFuHuoDongModel::DIAMOND_BOSS, newZuanShiBOSSView, {.backdrop = "moduleImgs/heFuHuoDong/zsbossbg.png"}},
    {HeFuHuoDongModel::LIMITED_SALE, newXianShiQGView, {.secondAtlas = true}},
    {HeFuHuoDongModel::FIRST_CASTELLAN,
     newHuangChengZbView,
     {.goods = [] { return HeFuHuoDongModel::getInstance().getFirstCastellanRewards(); }}},
    {HeFuHuoDongModel::HALF_PRICE_ADVANCE, newJinJieView, {.secondAtlas = true, .goods = mergeAdvanceGoods}},
    {HeFuHuoDongModel::RECHARGE_REBATE, newChongZhiFanLiView, {.backdrop = "moduleImgs/heFuHuoDong/bg_10.png"}},
    {HeFuHuoDongModel::DOUBLE_TREASURE, newBaoZangDoubleView, {.backdrop = "moduleImgs/heFuHuoDong/bg_13.png"}},
    {HeFuHuoDongModel::RECHARGE_RESET, newHeFeRechargeMultiView, {.backdrop = "moduleImgs/heFuHuoDong/bg_14.png"}},
    {HeFuHuoDongModel::CONSUME_RANK, newXiaoFeiPHView, {.goods = ladderGoods<HeFuHuoDongModel::CONSUME_RANK>}},
    {HeFuHuoDongModel::CONSUME_GIFT, newXiaoFeiSLView, {.goods = ladderGoods<HeFuHuoDongModel::CONSUME_GIFT>}},
    {HeFuHuoDongModel::NIRVANA_BOSS, newHefuNiepanBossView, {.backdrop = "moduleImgs/heFuHuoDong/bg15.png"}},
    {HeFuHuoDongModel::NIRVANA_GIFTS, newHefuZhigouView, {.backdrop = "moduleImgs/heFuHuoDong/bg16.png"}},
    {HeFuHuoDongModel::NIRVANA_EXCHANGE, newHefuExchangeView, {.backdrop = "moduleImgs/heFuHuoDong/bg16.png"}},
};

}  // namespace

bool hasMergeBanner(int64_t type) {
    return type == HeFuHuoDongModel::RECHARGE || type == HeFuHuoDongModel::TREASURE ||
           type == HeFuHuoDongModel::CONSUME_RANK || type == HeFuHuoDongModel::CONSUME_GIFT;
}

std::unique_ptr<MergePage> newMergePage(int64_t type) {
    const auto found = std::ranges::find(PAGES, type, &PageKind::type);
    return found == std::end(PAGES) ? nullptr : found->make();
}

std::string mergeBannerOf(int64_t type) {
    return fmt::format("moduleImgs/heFuHuoDong/upBg_{}.png", type);
}

MergePagePictures mergePagePicturesOf(int64_t type) {
    const auto found = std::ranges::find(PAGES, type, &PageKind::type);
    // A type without a row gets an empty look: no backdrop, no icons, first atlas only. The banner
    // is decided separately below.
    const MergePageLook look = found == std::end(PAGES) ? MergePageLook{} : found->look;
    MergePagePictures pictures{.secondAtlas = look.secondAtlas};
    if (hasMergeBanner(type)) pictures.own.push_back(mergeBannerOf(type));
    if (look.backdrop) pictures.own.emplace_back(look.backdrop);
    if (look.goods) pictures.icons = mergeIconsOf(look.goods());
    return pictures;
}

std::vector<std::string> mergeIconsOf(const ItemList& items) {
    std::vector<std::string> icons;
    GoodsModel::addLooseIcons(icons, items);
    return icons;
}

// The order here is the order of the tabs after today's activities, so a page left out moves the
// later ones down by one index.
std::vector<MergeExtraPage> mergeExtraPages() {
    std::vector<MergeExtraPage> pages;
    // Without rewards to show, the daily gift has no tab at all.
    if (!HeFuHuoDongModel::getInstance().getRechargeGiftRewards().empty())
        pages.push_back(
            {"每日充值", newChongZhiYouLiView, {.backdrop = "moduleImgs/heFuHuoDong/czylbj.png", .goods = [] {
                                                    return HeFuHuoDongModel::getInstance().getRechargeGiftRewards();
                                                }}});
    pages.push_back(
        {"合服BOSS", newHeFuBossView, {.backdrop = "moduleImgs/heFuHuoDong/hfbsbj.png", .secondAtlas = true}});
    pages.push_back({"全服挂机", newQuanFuSbView, {.backdrop = "moduleImgs/heFuHuoDong/qfsbbg.png"}});
    if (isRandomBossListed())
        pages.push_back({"随机BOSS", newRandbossView, {.secondAtlas = true, .goods = mergeRandomBossGoods}});
    return pages;
}

HeFuHuoDongTab::HeFuHuoDongTab(gameconfig::hefu_allRow row) : BaseLayer({.layout = "HeFuHuoDongTab"}), row_(row) {}

HeFuHuoDongTab::HeFuHuoDongTab(std::unique_ptr<MergePage> (*makePage)())
    : BaseLayer({.layout = "HeFuHuoDongTab"}), makePage_(makePage) {}

void HeFuHuoDongTab::build() {
    // An empty `row_` means the tab was made from a page function, so `makePage_` is the pointer
    // to call here.
    if (!row_) {
        // Without rules above it, the page stands in the middle of the tab.
        page_ = place("middleBody", makePage_());
        return;
    }
    const gameconfig::hefu_allRow& row = *row_;
    const int64_t type = row.type();
    const bool banner = hasMergeBanner(type);
    if (banner) setPicture("banner", mergeBannerOf(type));
    auto& head = place("head", ui::newView(banner ? "HeFuHuoDongTab.underBanner" : "HeFuHuoDongTab.top"));
    if (!row.rule().empty()) {
        head.setText("ruleCaption", "活动规则: ", ui::color::yellow);
        head.setHtml("rule", HtmlUtil::fromDesign(row.rule()));
    }
    head.setText("days", "无", ui::color::red);
    // A type without a page leaves `page_` unset, which is why `updateView` checks it. Under a
    // banner the page goes into the shorter slot.
    if (auto page = newMergePage(type)) page_ = place(banner ? "shortBody" : "body", std::move(page));
    // The "无" set above stands until a reply brings an end time above 0, which also turns the text
    // green.
    watch(HeFuHuoDongModel::getInstance().actData, [&head](const moxproto::m_hefu_info_toc& reply) {
        head.setText("days", mergeDaysLeftText(reply.end_time()),
                     reply.end_time() > 0 ? ui::color::green : ui::color::red);
    });
    // Sent after the watch is in place, so the answer finds the label ready to take it.
    HeFuHuoDongController::m_hefu_info_tos(type);
}

void HeFuHuoDongTab::updateView() {
    if (page_) page_->updateView();
}
