// The reward ladders of the merge panel: the cumulative recharge, the consumption gifts and the consumption ranking.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "game/role/RoleModel.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "runtime/events/Dispatcher.h"
#include "tables/hefu_xiaofei_geren.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/HtmlUtil.h"

namespace {

using Model = HeFuHuoDongModel;
constexpr float LIST_WIDTH = 718;

Model& ladderPagesModel() {
    return Model::getInstance();
}

/// Opens the recharge panel in place of the merge panel.
void goToRecharge() {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
    closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
}

/// The consumption ranking's own reward for spending, when the tables have one.
std::optional<gameconfig::hefu_xiaofei_gerenRow> personalRanking() {
    // The personal reward is the row with key 1; the page and mergeLadderGoods both get it here.
    return gameconfig::hefu_xiaofei_geren().find(1);
}

ItemList personalRewards(const gameconfig::hefu_xiaofei_gerenRow& row) {
    return GameUtil::getGiftByCategory({row.reward_id().typeid_});
}

/// The state of each rung that the reply names.
std::map<int64_t, int64_t> statesOf(const moxproto::m_hefu_info_toc& reply) {
    std::map<int64_t, int64_t> states;
    // A key that comes twice keeps its last state. Rungs that the reply leaves out are missing
    // from the map, and rows() takes them as unmet.
    for (const auto& entry : reply.reward_list()) states[entry.key()] = entry.val();
    return states;
}

/// A ladder of one merge type, redrawn from each progress reply of that type.
class LadderPage : public MergePage {
public:
    // A subclass supplies the type, the list's options and the hooks below; this class decides
    // when they are called and holds the list.
    LadderPage(int64_t type, ClaimListOptions options)
        : MergePage({.layout = "LadderPage"}), type_(type), options_(std::move(options)) {}

protected:
    void build() override {
        // The header must come before the first rows, because a subclass may set up there what its
        // rowOf needs, as the recharge page does with its pay ratio.
        buildHeader();
        list_ = place("list", ClaimList::create(options_));
        // An empty map of states makes each rung unmet.
        if (showsBeforeData()) list_->show(rows({}));
        watch(ladderPagesModel().actData, [this](const moxproto::m_hefu_info_toc& reply) {
            // The model has one actData for all merge types, so replies for other activities
            // arrive here too and must be passed over.
            if (reply.type() != type_) return;
            // Progress goes first: the treasure page only stores it here, and its rowOf reads it
            // when the list is drawn next. The other way round, its rows would show the progress
            // of the reply before.
            showProgress(reply.progress());
            list_->show(rows(statesOf(reply)));
        });
    }
    virtual void buildHeader() = 0;
    virtual void showProgress(int64_t progress) = 0;
    // By default the list stays unfilled until the first reply of this type; a page that returns
    // true shows its rungs as unmet at once.
    virtual bool showsBeforeData() const { return false; }
    virtual ClaimRow rowOf(const Model::Rung& rung, int64_t state) const = 0;

private:
    std::vector<ClaimRow> rows(const std::map<int64_t, int64_t>& states) const {
        std::vector<ClaimRow> rows;
        // The rows follow the model's config, not the reply: a rung without a state is still
        // listed, and a state without a rung is dropped.
        for (const auto& rung : ladderPagesModel().getConfigDataByType(type_)) {
            const auto found = states.find(rung.id);
            rows.push_back(rowOf(rung, found == states.end() ? CLAIM_UNMET : found->second));
        }
        return rows;
    }

    int64_t type_;
    ClaimListOptions options_;
    Handle<ClaimList> list_;
};

/// "累计充值": the amount recharged in yuan, and the tiers that it reaches.
class LeiChongYLView : public LadderPage {
public:
    LeiChongYLView()
        : LadderPage(Model::RECHARGE,
                     {.onClaim = [](int64_t id) { HeFuHuoDongController::m_hefu_fetch_tos(Model::RECHARGE, id); },
                      .onGo = [](int64_t) { goToRecharge(); },
                      .goCaption = "前往充值",
                      .claimCaption = "领取奖励",
                      .claimedLook = ClaimedLook::GreyButton,
                      .rowWidth = LIST_WIDTH}) {}

private:
    void buildHeader() override {
        // At least 1, because the amount and the tiers are divided by it. It has to be set before
        // the showProgress call below, which already divides.
        payRatio_ = std::max<int64_t>(GameUtil::getPayRatio(), 1);
        setText("caption", "累计充值: ", ui::color::yellow);
        showProgress(0);
    }
    void showProgress(int64_t progress) override {
        // Divided as doubles to keep the fraction: with a ratio of 10, a progress of 25 is 2.5
        // yuan.
        setText("amount", text::number(static_cast<double>(progress) / static_cast<double>(payRatio_)) + "元",
                ui::color::green);
    }
    ClaimRow rowOf(const Model::Rung& rung, int64_t state) const override {
        // Rounds up, so that the title doesn't name less than the tier needs: with a ratio of 10,
        // a target of 25 is titled 3 yuan.
        const int64_t yuan = (rung.target + payRatio_ - 1) / payRatio_;
        return {
            .id = rung.id,
            .title = HtmlUtil::join({"累计充值", HtmlUtil::font(text::number(yuan) + "元", "#18d757"), "可领豪华奖励"}),
            .rewards = rung.rewards,
            .state = ClaimCodes{}(state),
            .threshold = rung.target};
    }

    // Starts at 1 so that it is a valid divisor even before the header is built.
    int64_t payRatio_ = 1;
};

/// "累计消费": the diamonds spent, and the gifts that they reach. Before the first reply every tier is below target.
class XiaoFeiSLView : public LadderPage {
public:
    XiaoFeiSLView()
        : LadderPage(Model::CONSUME_GIFT,
                     {.onClaim = [](int64_t id) { HeFuHuoDongController::m_hefu_fetch_tos(Model::CONSUME_GIFT, id); },
                      .claimCaption = "可领取",
                      .unmetCaption = "领取奖励",
                      .claimedLook = ClaimedLook::GreyButton,
                      .rowWidth = LIST_WIDTH}) {}

private:
    void buildHeader() override {
        setText("caption", "已消费：", ui::color::yellow);
        // Shows an amount of zero until the first reply brings the real one.
        showProgress(0);
    }
    void showProgress(int64_t progress) override { place("amount", ui::newMoneyLabel(MONEY_TYPE_GOLD, progress)); }
    // The gifts are known from the config alone, so the list needn't wait for the server.
    bool showsBeforeData() const override { return true; }
    ClaimRow rowOf(const Model::Rung& rung, int64_t state) const override {
        return {.id = rung.id,
                .title = HtmlUtil::join(
                    {"累计消费", HtmlUtil::font(GameUtil::numToOther(rung.target) + "钻石", "#18d757"), "可领"}),
                .rewards = rung.rewards,
                .state = ClaimCodes{}(state),
                .threshold = rung.id};
    }
};

/// "寻宝有礼": the treasure hunts done, and the rewards that they reach. Nothing shows before the first reply.
class BaoZangYLView : public LadderPage {
public:
    BaoZangYLView()
        : LadderPage(Model::TREASURE,
                     {.onClaim = [](int64_t id) { HeFuHuoDongController::m_hefu_fetch_tos(Model::TREASURE, id); },
                      .onGo =
                          [](int64_t) {
                              openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
                              closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
                          },
                      .goCaption = "前往探宝",
                      .claimCaption = "领取奖励",
                      .rowWidth = LIST_WIDTH}) {}

private:
    // Nothing above the list: the progress is written in the rows instead.
    void buildHeader() override {}
    // Only stored; it becomes visible when the list is redrawn, which the base does right after
    // this call.
    void showProgress(int64_t progress) override { progress_ = progress; }
    ClaimRow rowOf(const Model::Rung& rung, int64_t state) const override {
        // The progress text is capped at the rung's target, so 12 hunts read 10/10 on a rung of 10
        // and 12/20 on a rung of 20.
        return {.id = rung.id,
                .title = HtmlUtil::join({"寻宝", HtmlUtil::font(text::number(rung.target), "#18d757"), "次"}),
                .rewards = rung.rewards,
                .state = ClaimCodes{}(state),
                .progress = "进度：" + text::number(std::min(progress_, rung.target)) + "/" + text::number(rung.target),
                .threshold = rung.target};
    }

    int64_t progress_ = 0;
};

/// "消费排行": a row for each place with its holder and rewards, and below the player's own reward for spending.
class XiaoFeiPHView : public MergePage {
public:
    XiaoFeiPHView() : MergePage({.layout = "XiaoFeiPHView"}) {}

protected:
    void build() override {
        auto rungs = ladderPagesModel().getConfigDataByType(Model::CONSUME_RANK);
        // The position after sorting becomes the place, so the lowest target must come first; the
        // stable sort keeps the config's order among equal targets.
        std::ranges::stable_sort(rungs, {}, &Model::Rung::target);
        auto& places = place("places", ui::newColumn(4));
        for (size_t index = 0; index < rungs.size(); ++index) {
            auto& row = places.addItem(ui::newView("XiaoFeiPHView.place"));
            row.setPicture("place", "#heFuHuoDong/xf_" + std::to_string(index + 1) + ".png");
            // Stands until a ranking reply names a holder for the place.
            row.setText("holder", "虚位以待", ui::color::red);
            row.place("rewards", ui::newRewardStrip(rungs[index].rewards));
            // Kept in the order of the places, so the row of rank n is at n - 1, which showRanks
            // relies on.
            rankNameLabs_.push_back(&row);
        }
        // Must be set before the first showProgress, which reads its target for the amount still
        // to spend.
        personalConfig_ = personalRanking();
        if (personalConfig_) place("personalRewards", ui::newRewardStrip(personalRewards(*personalConfig_)));
        setText("rankCaption", "我的排行：", ui::color::yellow);
        setText("rank", "未上榜", ui::color::red);
        setText("spentCaption", "累计消费：", ui::color::yellow);
        showProgress(0, CLAIM_UNMET);
        watch(ladderPagesModel().actData, [this](const moxproto::m_hefu_info_toc& reply) {
            if (reply.type() != Model::CONSUME_RANK) return;
            // The ranking has one personal reward, so its state is the first entry of the reply;
            // an empty list counts as unmet.
            showProgress(reply.progress(), reply.reward_list().empty() ? CLAIM_UNMET : reply.reward_list(0).val());
        });
        // The watch and the rows it fills are both in place before the request is sent.
        watch(ladderPagesModel().consumeRank, &XiaoFeiPHView::showRanks);
        HeFuHuoDongController::m_hefu_consume_rank_tos();
    }

private:
    void showProgress(int64_t progress, int64_t state) {
        // The amount still to spend stops at 0: with a target of 500, spending 200 leaves 300 and
        // spending 620 leaves 0. Without a personal row the target counts as 0, so this shows 0 as
        // well.
        setText("toSpend",
                text::number(std::max<int64_t>((personalConfig_ ? personalConfig_->target() : 0) - progress, 0)),
                ui::color::yellow1);
        setText("spent", text::number(progress) + "钻石", ui::color::green);
        // Both are hidden first, because a change of state would otherwise leave the old button
        // beside the claimed picture.
        setShown({"claim", "claimed"}, false);
        if (state == CLAIM_CLAIMED) {
            setPicture("claimed", "#heFuHuoDong/ylq.png");
        } else if (state == CLAIM_CLAIMABLE) {
            // Sent without a rung id, unlike the claims of the ladder pages, as there is a single
            // reward to fetch here.
            place("claim", ui::newYellow1Button("领取奖励",
                                                [] { HeFuHuoDongController::m_hefu_fetch_tos(Model::CONSUME_RANK); }))
                .kind(ButtonKind::Claims);
        } else {
            // Any state other than claimed or claimable lands here and offers the way to recharge.
            place("claim", ui::newBlueButton("立即充值", goToRecharge));
        }
    }

    void showRanks(const moxproto::m_hefu_consume_rank_toc& reply) {
        // Stays empty unless the list has the player's own role, which is how the unranked text is
        // chosen below.
        std::optional<int> mine;
        for (const auto& entry : reply.rank_list()) {
            // Ranks count from 1, and those beyond the rows built are skipped here. The player's
            // own rank is still taken from such an entry: rank 12 on a page of 10 places shows as
            // 12 in the caption.
            if (entry.rank() >= 1 && entry.rank() <= static_cast<int>(rankNameLabs_.size()) &&
                rankNameLabs_[entry.rank() - 1])
                rankNameLabs_[entry.rank() - 1]->setText("holder", entry.role_name(), ui::color::yellow1);
            if (entry.role_id() == myRole().role_id()) mine = entry.rank();
        }
        if (mine)
            setText("rank", "第" + std::to_string(*mine) + "名", ui::color::yellow1);
        else
            setText("rank", "未上榜", ui::color::red);
    }

    /// The personal reward's row, when the tables have one.
    std::optional<gameconfig::hefu_xiaofei_gerenRow> personalConfig_;
    /// The row of each place, whose holder label names the player there.
    std::vector<Handle<BaseLayer>> rankNameLabs_;
};

}  // namespace

// Gathers the rewards of all rungs of a type in the config's order; goods that several rungs give
// are repeated.
ItemList mergeLadderGoods(int64_t type) {
    ItemList items;
    for (const Model::Rung& rung : ladderPagesModel().getConfigDataByType(type))
        items.insert(items.end(), rung.rewards.begin(), rung.rewards.end());
    // The personal reward is in a table of its own, not among the rungs, so it has to be added to
    // cover what the ranking page shows.
    if (type == Model::CONSUME_RANK) {
        if (const auto personal = personalRanking()) {
            const ItemList own = personalRewards(*personal);
            items.insert(items.end(), own.begin(), own.end());
        }
    }
    return items;
}

std::unique_ptr<MergePage> newLeiChongYLView() {
    return Node::make<LeiChongYLView>();
}

std::unique_ptr<MergePage> newXiaoFeiSLView() {
    return Node::make<XiaoFeiSLView>();
}

std::unique_ptr<MergePage> newBaoZangYLView() {
    return Node::make<BaoZangYLView>();
}

std::unique_ptr<MergePage> newXiaoFeiPHView() {
    return Node::make<XiaoFeiPHView>();
}
