/*
 * Runs the phone verification panel, which the server's info reply switches between two states.
 * build lays out the fixed parts and asks for the info; updateView then places the edit boxes
 * while the reply's phone is 0, or the empty frames otherwise. The boxes themselves mark the
 * state: getCode and submit look them up and answer a missing one with the "verified" tip. The
 * request flag and the end of the cool-down live in the singleton CollectInfoModel and outlast the
 * view, while cdTimer_ and replies_ belong to one opening.
 */
#include "features/welfare/collectInfo/CollectInfoView.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "features/welfare/collectInfo/CollectInfoController.h"
#include "features/welfare/collectInfo/CollectInfoModel.h"
#include "game/util/InputChecks.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/kefu.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/notices/Tips.h"

namespace {

constexpr char PHONE_HINT[] = "请输入您的手机号";
constexpr char CODE_HINT[] = "请输入验证码";
constexpr char PHONE_TIP[] = "请输入11位的手机号码";
constexpr char GET_CODE[] = "获取验证码";
constexpr char VERIFIED[] = "已验证";
/// A code's cool-down never shows longer than this, whatever the server says.
constexpr int64_t LONGEST_COOL_DOWN = 60;
/// The get-code click takes any number above this: eleven digits and more.
constexpr int64_t LEAST_PHONE = 10'000'000'000;
constexpr float COLLECT_INFO_VIEW_REWARD_GAP = 10;
constexpr float MOST_REWARD_WIDTH = 600;
constexpr Size BOX_SIZE{300, 44};

CollectInfoModel& collectInfoViewModel() {
    return CollectInfoModel::getInstance();
}

void closeView() {
    closePanel(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW);
}

// The callbacks of a box keep a copy of this struct, but hint is copied as a bare pointer, so it
// has to point to text that lives as long as the box, as the constants above do.
struct HintedBox {
    const char* hint;
    bool (*accepts)(std::string_view text);
    Markup tip;
};

/// The boxes start with their hint as text, not as a placeholder: a tap takes it away, so that what is typed does not
/// go into its middle. A text that the box refuses as editing ends, an empty one too, gives way to the hint, with the
/// tip.
void placeHintedBox(BaseLayer& view, const char* name, const HintedBox& options) {
    // The callbacks are made before the box exists, so they find it by name when they run instead
    // of capturing a pointer to it.
    const auto shown = [&view, name]() -> EditBox& { return *view.find<EditBox>(name); };
    view.place(name, ui::newEditBox({.size = BOX_SIZE,
                                     .text = options.hint,
                                     .onBegan =
                                         [shown, options] {
                                             // Only the hint is cleared; a number typed earlier
                                             // stays and can be edited further.
                                             if (shown().getString() == options.hint) shown().setString("");
                                         },
                                     .onEnded =
                                         [shown, options](const std::string& text) {
                                             if (options.accepts(text)) return;
                                             shown().setString(options.hint);
                                             ui::showTip(options.tip);
                                         }}));
}

}  // namespace

CollectInfoView::CollectInfoView() : BasePanel({.style = 1, .bgImg = "#collectInfo/bg.png", .closeButton = false}) {}

// The flag sits in the singleton, so a request still marked as pending would make getCode return
// silently in the next view. The end time is kept, and updateView resumes the countdown from it.
CollectInfoView::~CollectInfoView() {
    collectInfoViewModel().setCodeRequestState(false);
}

void CollectInfoView::build() {
    setPicture("desc", "#collectInfo/desc.png");
    // As wide as the reward, up to the width past which it scrolls, so that a short reward stands in the middle.
    const ItemList reward = CollectInfoModel::reward();
    // There is one gap fewer than there are items: three items take 3 * SIZE + 20. An empty reward
    // gives -10, which the clamp below raises to 0.
    const float width = reward.size() * (GoodsItem::SIZE + COLLECT_INFO_VIEW_REWARD_GAP) - COLLECT_INFO_VIEW_REWARD_GAP;
    place("reward", ui::newRewardPreview({std::clamp(width, 0.0F, MOST_REWARD_WIDTH), GoodsItem::SIZE + 20},
                                         {.gap = COLLECT_INFO_VIEW_REWARD_GAP}))
        .show(reward);
    place("getCode", ui::newBlueButton(GET_CODE, [this] { getCode(); }));
    place("submit", ui::newYellow1Button("验证", [this] { submit(); }));
    place("close", std::make_unique<UIButton>(
                       ButtonOptions{.pictures = {.normal = "#collectInfo/close_btn.png"}, .onClick = closeView}));
    // Asked for last, because updateView works on the getCode and close buttons placed above.
    CollectInfoController::m_kefu_info_tos();
}

bool CollectInfoView::closeByBackKey() {
    closeView();
    return true;
}

void CollectInfoView::updateView(const moxproto::m_kefu_info_toc& reply) {
    // Counted before the branches, so that the reply to build's own request is number 1.
    ++replies_;
    if (reply.phone() == 0) {
        showBoxes();
        // True just when the end time lies ahead of the server's clock; a cool-down begun in an
        // earlier opening goes on here.
        if (std::max(collectInfoViewModel().getEndCodeTime(), gameGlobal().serverTime) > gameGlobal().serverTime) {
            updateCodeView();
        } else {
            idleCodeButton();
        }
        return;
    }
    showFrames();
    // A number in the first reply was bound before this opening and gets no congratulation. After
    // a successful award the server sends the info again, and that later reply brings the player
    // here.
    if (replies_ > 1) {
        ui::showTip("恭喜验证成功！");
        SystemGuideModule::addGuideOnViewChild(*this, get<UIButton>("close"), "点击关闭");
    }
}

void CollectInfoView::showBoxes() {
    removeNamed("phoneFrame");
    removeNamed("codeFrame");
    placeHintedBox(*this, "phoneBox", {.hint = PHONE_HINT, .accepts = InputCheck::isPhoneNumber, .tip = PHONE_TIP});
    placeHintedBox(*this, "codeBox", {.hint = CODE_HINT, .accepts = InputCheck::isDigitCode, .tip = CODE_HINT});
}

// Taking the boxes away is what makes getCode and submit stop sending. The button has to go idle
// too, or a running countdown would write over its label at the next second.
void CollectInfoView::showFrames() {
    removeNamed("phoneBox");
    removeNamed("codeBox");
    idleCodeButton();
    place("phoneFrame", ui::new9Spr("#common/inputBj.png", BOX_SIZE));
    place("codeFrame", ui::new9Spr("#common/inputBj.png", BOX_SIZE));
}

void CollectInfoView::removeNamed(const char* name) {
    // The name may be absent, as the frames are on the first reply, so both show methods can run
    // from either state.
    if (auto* node = find<Node>(name)) node->removeFromParent();
}

EditBox* CollectInfoView::phoneBox() {
    return find<EditBox>("phoneBox");
}

EditBox* CollectInfoView::codeBox() {
    return find<EditBox>("codeBox");
}

UIButton& CollectInfoView::codeButton() {
    return get<UIButton>("getCode");
}

void CollectInfoView::idleCodeButton() {
    // Stopped before the label is set back, since each tick of the timer writes the seconds and
    // greys the button again.
    cdTimer_.stop();
    codeButton().setString(GET_CODE);
    codeButton().setGrey(false);
}

void CollectInfoView::updateCodeView() {
    // With the end 75 seconds ahead the countdown starts at 60; with the end 20 seconds ahead it
    // starts at 20.
    const int64_t remaining =
        std::min(collectInfoViewModel().getEndCodeTime() - gameGlobal().serverTime, LONGEST_COOL_DOWN);
    if (remaining <= 0) {
        // A cool-down already over lets the player ask again rather than leave the button dead.
        idleCodeButton();
        collectInfoViewModel().setCodeRequestState(false);
        collectInfoViewModel().setEndCodeTime(0);
        return;
    }
    const auto showLeft = [this](int64_t left) {
        // Padded to two digits: 5 shows as "05秒".
        codeButton().setString(fmt::format("{:02}秒", left));
        codeButton().setGrey(true);
    };
    // The end clears the flag along with the label; with the flag still set, the button would look
    // ready but getCode would send nothing.
    cdTimer_.lasting(static_cast<double>(remaining), {.onSecond = showLeft, .onEnd = [this] {
                                                          idleCodeButton();
                                                          collectInfoViewModel().setCodeRequestState(false);
                                                          collectInfoViewModel().setEndCodeTime(0);
                                                      }});
}

void CollectInfoView::resetEditBox() {
    auto* box = codeBox();
    // Once the frames have replaced the boxes there is no code left to empty, and the model stays
    // as it is.
    if (!box) return;
    box->setString("");
    idleCodeButton();
    collectInfoViewModel().setCodeRequestState(false);
    collectInfoViewModel().setEndCodeTime(0);
}

void CollectInfoView::getCode() {
    auto* box = phoneBox();
    if (!box) return ui::showTip(VERIFIED);
    const std::string phone = box->getString();
    // The order matters: std::stoll throws on text that is not a number, such as the hint, and on
    // values beyond 64 bits. The digit check and the limit of 18 digits rule out both. The
    // comparison is strict, so 10000000000 is refused and 10000000001 passes.
    const bool longEnough =
        text::isDigits(phone) && phone.size() >= 11 && phone.size() <= 18 && std::stoll(phone) > LEAST_PHONE;
    if (!longEnough) return ui::showTip(PHONE_TIP);
    // A further click while a request is marked as pending is dropped without a tip.
    if (collectInfoViewModel().getCodeRequestState()) return;
    CollectInfoController::m_kefu_get_code_tos(phone);
    collectInfoViewModel().setCodeRequestState(true);
}

void CollectInfoView::submit() {
    auto* phone = phoneBox();
    auto* code = codeBox();
    if (!phone || !code) return ui::showTip(VERIFIED);
    // A box nobody touched still holds its hint as text, so this check also catches a number that
    // was never entered.
    if (!InputCheck::isPhoneNumber(phone->getString())) {
        phone->setString("");
        return ui::showTip(PHONE_TIP);
    }
    if (!InputCheck::isDigitCode(code->getString())) {
        code->setString("");
        return ui::showTip(CODE_HINT);
    }
    // The 2 is the award type that the server binds a phone for; it checks the number and the code
    // again itself.
    CollectInfoController::m_kefu_award_tos(2, "", phone->getString(), code->getString());
}
