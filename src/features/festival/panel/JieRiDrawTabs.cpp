// The festival's games of chance: the twelve-slot diamond draw, and the turntable tab that leads to its panel.

#include <fmt/format.h>

#include "base/Text.h"
#include "features/festival/panel/JieRiController.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/widgets/DrawLog.h"
#include "proto/score.send.h"
#include "runtime/events/Dispatcher.h"
#include "tables/jieri_choujiang.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/SpinSelector.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// The wheel's size and the most slots that build fills; a shorter table leaves the last slots
// without a picture.
constexpr int SLOTS = 12;
/// The draw's claim ids: a draw, and the prize of a finished one.
constexpr int64_t DRAW = 1, PRIZE = 2;

JieRiModel& jieRiDrawTabsModel() {
    return JieRiModel::getInstance();
}

// Looks the slot up by the table's key, while build fills the ring by row number. The tip names
// the amount shown on the slot only as long as the two numberings agree. A slot missing from the
// table gives 0.
int64_t diamondsOf(int64_t slot) {
    const auto row = gameconfig::jieri_choujiang().find(slot);
    return row ? row->gold_count() : 0;
}

/// The diamond draw: a ring of twelve slots whose highlight slows down onto the slot that the server drew.
class ChouJiangContent : public BaseLayer {
public:
    explicit ChouJiangContent(int64_t type) : BaseLayer({.layout = "JieRiChouJiangContent"}), type_(type) {}

protected:
    void build() override {
        const int rows = std::min<int>(SLOTS, static_cast<int>(gameconfig::jieri_choujiang().allcount()));
        for (int i = 1; i <= rows; ++i) {
            const auto row = gameconfig::jieri_choujiang().atRowNumber(i);
            auto& slot = get<Node>(fmt::format("slot{}", i));
            auto amount = ui::newSpr(fmt::format("#jieRi/cj_{}.png", row.gold_count()));
            // An amount of 500 is drawn as cj_500.png with the diamond picture beside it; an
            // amount of 0 is drawn as cj_0.png alone.
            if (row.gold_count() > 0)
                ui::addCentered(slot, ui::newRow(2, std::move(amount), ui::newSpr("#jieRi/yb.png")));
            else
                ui::addCentered(slot, std::move(amount));
        }
        auto& highlight = get<Node>("highlight");
        wheel_ = addChild(ui::newSpinSelector(
            {.slots = SLOTS, .pace = SpinPace::slowing(), .show = movingOnto(highlight, *this), .fromFirst = true}));
        wheel_->showAt(1);
        auto& start =
            place("start", ui::newButton({.pictures = {"#jieRi/choujiang_btn1.png", "#jieRi/choujiang_btn2.png"},
                                          .caption = "#jieRi/kaishi_choujiang.png",
                                          .onClick = [this] { startDraw(); }}));
        times_ = place(start, "times", ui::newLabelAtlas("0", {jieri::DRAWS_LEFT_DIGITS}));
        // The link is the layout's own caption; a tap opens the log.
        place("logs", ui::newHtmlLabel(HtmlUtil::font(HtmlUtil::link("抽奖记录", "viewcjlog", true), "#00ff00", 20),
                                       {.onLink = [this](const std::string&) { showChouJiangLogs(); }}));
        // Connected after wheel_ and times_ are set, since the handler uses both without checking
        // them.
        watch(jieRiDrawTabsModel().lotteryArrived, &ChouJiangContent::updateChouJiangInfo);
        watch(jieRiDrawTabsModel().logsArrived, &ChouJiangContent::updateChouJiangLogs);
    }

private:
    // A winning draw takes two claims. The tap asks for DRAW, the lottery record that follows
    // names the slot, the wheel runs there, and showResult then asks for PRIZE.
    void startDraw() {
        // The flag also covers the wait for the server's answer, when the wheel is not spinning
        // yet and isSpinning would not tell.
        if (!drawReady_) return ui::showTip("抽奖进行中，请耐心等待结果！");
        // The count starts at 0, so a tap before the first record ends here too.
        if (choujiangtimes_ <= 0) return ui::showTip("抽奖次数不足！");
        wheel_->showAt(1);
        dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>({type_, DRAW});
        // Stays false until a record comes without a slot or the spin ends; until then further
        // taps send nothing.
        drawReady_ = false;
    }

    void updateChouJiangInfo(const moxproto::m_festival_lottery_toc& record) {
        // A record during a spin changes nothing, not even the count.
        if (wheel_->isSpinning()) return;
        times_->setString(text::number(record.times()));
        choujiangtimes_ = record.times();
        if (record.reward_id() > 0) {
            // Any record that names a slot starts the spin, whether or not a tap on this page
            // asked for it. With times 2 and reward_id 5, the label shows 2 at once and the
            // highlight then runs to slot 5.
            const int slot = record.reward_id();
            const bool won = record.is_reward();
            wheel_->spinTo(slot, guard([this, slot, won] { showResult(slot, won); }));
        } else {
            // With no slot to run to, the record only reports the count, and the button is free
            // again.
            drawReady_ = true;
        }
        jieri::requestMarks();
    }

    void showResult(int slot, bool won) {
        // Set before the win is tested, so that a losing draw frees the button as well.
        drawReady_ = true;
        if (!won) return ui::showTip("多谢抽奖，请再接再厉！");
        // Claimed only after the wheel has stopped, so the request for the diamonds does not run
        // ahead of the result on screen.
        dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>({type_, PRIZE});
        ui::showTip(HtmlUtil::format("恭喜你中奖了,获得{}钻石！", diamondsOf(slot)));
    }

    // The popup opens before its entries are asked for; the reply comes back through logsArrived
    // to updateChouJiangLogs.
    void showChouJiangLogs() {
        logs_.open(*this, {.layout = "JieRiChouJiangContent.logPopup"});
        dispatchEvent<EventType::REQUEST_FESTIVAL_LOG>();
    }

    void updateChouJiangLogs(const moxproto::m_festival_log_toc& reply) { logs_.add(reply.festival_log()); }

    int64_t type_;
    bool drawReady_ = true;
    int64_t choujiangtimes_ = 0;
    Handle<SpinSelector> wheel_;
    Handle<DigitLabel> times_;
    DrawLog logs_;
};

/// The turntable's last big winner and the player's festival score, with the ways to the exchange and the wheel.
class LotteryContent : public BaseLayer {
public:
    // The type is not kept: this page makes no festival claim and lives on the turntable and score
    // messages.
    explicit LotteryContent(int64_t) : BaseLayer({.layout = "JieRiLotteryContent"}) {}

protected:
    void build() override {
        winner_ = setText("winner", "", ui::color::green);
        winnerGold_ = setText("winnerGold", "", ui::color::green);
        score_ = setText("score", "", ui::color::green);
        place("exchange", ui::opensPanel(ui::newCustomButton("#jieRi/jfdh.png"),
                                         EventType::OPEN_CLOSE_EXCHANGE_SHOP_VIEW, {.index = 1}));
        place("turntable", ui::opensPanel(ui::newCustomButton("#jieRi/dkzp.png"), EventType::OPEN_CLOSE_LOTTERY_VIEW));
        watch(jieRiDrawTabsModel().turnInfoChanged, &LotteryContent::updateLotteryContent);
        // The kind of score that changed is not compared. showScore reads the festival's own, so a
        // change of another kind just writes the same number again.
        listen<EventType::ROLE_SCORE_CHANGED>([this](const RoleScore&) { showScore(); });
        // Both requests go out after the handlers are connected, so their answers find this page
        // listening. The controller stores the turn info in the model before it emits
        // turnInfoChanged.
        JieRiController::m_festival_turn_info_tos();
        send::m_role_score_query_tos(FESTIVAL_SCORE);
        jieri::requestMarks();
    }

private:
    /// The festival score, of the kind that the exchange shop numbers 7.
    static constexpr int FESTIVAL_SCORE = 7;

    void updateLotteryContent() {
        // Without turn info in the model the winner's labels keep their text, but the score below
        // is written either way.
        if (const auto& info = jieRiDrawTabsModel().getTurnInfo()) {
            winner_->setString(info->winer_name().empty() ? "暂无" : info->winer_name());
            winnerGold_->setString(text::number(info->winer_gold()) + "钻石");
        }
        showScore();
    }

    void showScore() {
        score_->setString(text::number(ExchangeShopModel::getInstance().getScoreByType(FESTIVAL_SCORE)) + "积分");
    }

    Handle<Label> winner_, winnerGold_, score_;
};

}  // namespace

std::unique_ptr<BaseLayer> newChouJiangContent(int64_t type) {
    return std::make_unique<ChouJiangContent>(type);
}

// Takes the type so that it is called like the other pages' builders, though the page ignores it.
std::unique_ptr<BaseLayer> newLotteryContent(int64_t type) {
    return std::make_unique<LotteryContent>(type);
}
