#pragma once

#include <memory>

#include "game/widgets/goods/RewardStrip.h"
#include "tables/jieri_all2.h"
#include "tables/jieri_sell.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// The content of a festival tab, by its type; none for a type that shows only the header.
std::unique_ptr<BaseLayer> newJieRiContent(const gameconfig::jieri_all2Row& row);

namespace jieri {

/// The captions that the idle and the boss pages show, grey, on their way button while the role is below the page's
/// level or rebirth: named in the panel's rules as shown grey.
inline constexpr char IDLE_LEVEL_TOO_LOW[] = "#jieRi/lv80_open.png";
inline constexpr char BOSS_REBIRTH_TOO_LOW[] = "#jieRi/jjbuzu.png";
/// The digits of the draws left on the draw page's start button: a picture of its own, named ahead for that page.
inline constexpr char DRAWS_LEFT_DIGITS[] = "number/jieRiTimes.png";

/// Closes the festival panel, as the tabs that lead elsewhere do.
void closePanel();
/// Asks for the menu's claim marks again.
void requestMarks();
/// A claim button of the festival, whose caption is a picture of its state.
std::unique_ptr<UIButton> newClaimButton(std::string caption, std::function<void()> onClick = {});
/// Items in a strip that scrolls sideways, as the rows of the festival lists show them.
std::unique_ptr<RewardPreview> newItemStrip(bool showNum = true);
/// The pack of a sale row: its pairs of item and count, those with both above 0, in order.
ItemList packOf(const gameconfig::jieri_sellRow& row);
/// Puts the items into a line's strip, moved right to centre a strip of fewer than four.
void showItems(TableCell& line, const ItemList& items, bool showNum = true);

}  // namespace jieri

// The builders of the contents, each in the source file of its kind.
std::unique_ptr<BaseLayer> newDengLuContent(int64_t type);
std::unique_ptr<BaseLayer> newRechargeContent(int64_t type);
std::unique_ptr<BaseLayer> newConsumeContent(int64_t type);
std::unique_ptr<BaseLayer> newHongBaoContent(int64_t type);
std::unique_ptr<BaseLayer> newChouJiangContent(int64_t type);
std::unique_ptr<BaseLayer> newLotteryContent(int64_t type);
std::unique_ptr<BaseLayer> newBossContent(int64_t type);
std::unique_ptr<BaseLayer> newShangChengContent(int64_t type);
std::unique_ptr<BaseLayer> newGuaJiContent(int64_t type);
std::unique_ptr<BaseLayer> newPingzhiContent(int64_t type);
std::unique_ptr<BaseLayer> newChongZhiFanliContent(int64_t type);
