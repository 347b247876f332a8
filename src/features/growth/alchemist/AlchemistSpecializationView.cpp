/*
 * Lets the player look at the specialisations and choose one. A touch on a picture opens the
 * detail panel with that number, and the panel's button asks for confirmation before the request
 * goes out. The panel does not change the model itself; the frame moves when the specialisation
 * event arrives. A specialisation of 0 means that none has been chosen yet.
 */
#include "features/growth/alchemist/AlchemistSpecializationView.h"

#include "base/Text.h"
#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "features/growth/alchemist/SpecializationDetailView.h"
#include "proto/alchemist.send.h"
#include "tables/alchemist_focus.h"
#include "ui/controls/Buttons.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

AlchemistModel& alchemistSpecializationViewModel() {
    return AlchemistModel::getInstance();
}

// build() names the pictures with this and moveFrame() finds them by it, so both must use the same
// form.
std::string focusName(int64_t n) {
    return "focus" + std::to_string(n);
}

}  // namespace

void AlchemistSpecializationView::build() {
    for (int n = 1; n <= AlchemistModel::SPECIALIZATIONS; ++n) {
        auto& picture = place(focusName(n), ui::newSpr("#alchemist/focus" + std::to_string(n) + ".png"));
        ui::onTap(picture, [n] { openPanel(events::OPEN_CLOSE_SPECIALOZATION_VIEW, {.index = n}); });
    }
    place("frame", ui::newSpr("#alchemist/focusFrame.png"));
    // Called after the pictures and the frame are placed, since it looks both up.
    moveFrame();
    listen<events::CHEMIST_CHOOSESPECIAL_VIEW>(&AlchemistSpecializationView::moveFrame);
}

void AlchemistSpecializationView::moveFrame() {
    const int64_t own = alchemistSpecializationViewModel().getSpecialization();
    Node& frame = get<Node>("frame");
    // Outside this range no picture has the name, so the frame is hidden and no position is read.
    frame.setVisible(own >= 1 && own <= AlchemistModel::SPECIALIZATIONS);
    if (frame.isVisible()) frame.setPosition(get<Node>(focusName(own)).getPosition());
}

// A request without an index shows specialisation 1.
SpecializationDetailView::SpecializationDetailView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), index_(request.index.value_or(1)) {}

void SpecializationDetailView::build() {
    const auto row = gameconfig::alchemist_focus().find(index_);
    setTitleTxt(alchemistSpecializationViewModel().getTypeName(index_).value_or(""));
    if (index_ >= 1 && index_ <= AlchemistModel::SPECIALIZATIONS)
        place("picture", ui::newSpr("#alchemist/focus" + std::to_string(index_) + ".png"));
    setText("equipment", row ? row->equip_name() : "");
    setText("attributes", row ? row->arr_name() : "");
    // Kept for onChoose, whose question quotes the same amount. Without a table row it is 0.
    price_ = row ? row->gold().amount : 0;
    const bool chosen = alchemistSpecializationViewModel().getSpecialization() != 0;
    auto& button = place("chooseBtn", ui::newGreen1Button(chosen ? "切换" : "选择", [this] { onChoose(); }));
    const bool own = index_ == alchemistSpecializationViewModel().getSpecialization();
    button.setGrey(own);
    button.enable(!own);
    if (chosen) {
        place("price", ui::newMultiLabel({{"消耗"}, {text::number(price_)}, {.picture = "#common/gold.png"}}));
    } else {
        setText("free", "首次选择免费", ui::color::green);
    }
}

void SpecializationDetailView::onChoose() {
    // Copied into the callback so that the answer needs nothing from the panel, which may be gone
    // when the player confirms.
    const int64_t major = index_;
    const auto choose = [major] {
        send::m_alchemist_choose_major_tos(static_cast<int32_t>(major));
        // Closes at once, without waiting for the reply.
        closePanel(events::OPEN_CLOSE_SPECIALOZATION_VIEW);
    };
    // The first choice costs nothing, so its question quotes the price of a later switch;
    // otherwise the price is due now.
    if (alchemistSpecializationViewModel().getSpecialization() == 0) {
        ui::confirm(HtmlUtil::format("<font color='#ff0000'>请谨慎选择</font>，专精<font color='#f0da23'>首次选择免费"
                                     "</font>，再次<font color='#18d757'>切换</font>需要消耗 <font color='#e96baf'>{}"
                                     "钻石</font>",
                                     price_),
                    choose, "specialization2");
    } else {
        ui::confirm(HtmlUtil::format("是否确定花费{}钻石切换专精？", price_), choose, "specialization");
    }
}
