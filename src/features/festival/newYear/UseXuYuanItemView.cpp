/*
 * Asks how many coins to wish with and sends that number to the server on confirmation. The
 * selector, the question and the request share chosen_.
 */
#include "features/festival/newYear/UseXuYuanItemView.h"

#include <algorithm>

#include "game/widgets/goods/RewardStrip.h"
#include "proto/yuan_dan.send.h"
#include "tables/itemVO.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"

namespace {

constexpr int64_t USE_XU_YUAN_ITEM_VIEW_WISH_COIN = 2000690;

void closeDialog() {
    closePanel(EventType::OPEN_CLOSE_USE_XUYUAN_ITEM_VIEW);
}

}  // namespace

// A missing amount or one below 1 becomes 1, so there is always something to choose; data = 5
// offers 5 and starts at 5.
UseXuYuanItemView::UseXuYuanItemView(const OpenCloseRequest& request)
    : BasePanel({.style = 5, .size = {500, 335}}),
      offered_(std::max<int64_t>(request.data.value_or(1), 1)),
      chosen_(offered_) {}

void UseXuYuanItemView::build() {
    setTitleTxt("许愿");
    place("icon", ui::newGoodsIcon({USE_XU_YUAN_ITEM_VIEW_WISH_COIN, 0}));
    if (const auto coin = gameconfig::itemVO().find(USE_XU_YUAN_ITEM_VIEW_WISH_COIN)) setText("name", coin->name());
    // Captures this and is copied into onChange, which is still called after build() has returned.
    const auto ask = [this] { setText("question", fmt::format("是否投入{}许愿币？", chosen_)); };
    ask();
    place("count", ui::newNumberSelect({.max = offered_, .value = offered_, .onChange = [this, ask](int64_t count) {
                                            chosen_ = count;
                                            ask();
                                        }}));
    place("cancel", ui::newYellow1Button("取 消", closeDialog));
    place("use", ui::newGreen1Button("使 用", [this] {
              // Sent first, as chosen_ belongs to the panel that closeDialog() asks to close.
              send::m_yuan_dan_xu_yuan_tos(static_cast<int32_t>(chosen_));
              closeDialog();
          }));
}

void UseXuYuanItemView::onCloseClickedHandler() {
    closeDialog();
}
