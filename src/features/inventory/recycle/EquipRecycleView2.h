#pragma once

#include <map>
#include <set>

#include "game/items/GoodsModel.h"
#include "game/settings/SettingEvents.h"
#include "tables/equipRecycleShow.h"
#include "ui/windows/BasePanel.h"

class CheckBox;
class PageView;
class RecyclePicker;
class TableCell;
class ScrollView;

/// The bag's recyclable equipment: the kinds that the player ticks pre-select their pieces; the rewards of the
/// selection, and the recycle request.
class EquipRecycleView2 : public BasePanel {
public:
    EquipRecycleView2() = default;

    /// Ticks every listed piece of the first kind; for the guidance.
    void doGuideSomething();
    /// When one of the pieces (by default the bag's equipment of the role's class) beats what is worn, asks whether
    /// to go on, and gives true; `proceed` runs if the player does.
    bool isHaveBestEquipTips(std::function<void()> proceed, const std::optional<GoodsList>& pieces = std::nullopt);
    static bool isHaveSuitEquip(const GoodsList& pieces);

private:
    using Kind = gameconfig::equipRecycleShowRow;

    void build() override;
    void onEnter() override;
    void onExit() override;
    void setGuideObject() override;

    void addRewardLines();
    void addAutoRecycle();
    void switchAutoRecycle(bool on);
    void createTypes();
    void fillKindPage(TableCell& page, int index);
    void tick(const Kind& kind, bool on, CheckBox& box);
    void showArrows(int page);

    void updateView(bool first);
    /// Takes the list anew, giving the ids listed before.
    std::set<int64_t> takeList();
    void filterEquip(int64_t kind, bool on);
    void countRewards();
    void updateBag();
    void bagChange();
    void updateSucc() { updateView(false); }
    void bagChange2();
    void confirm() const;

    std::vector<Kind> types_;
    std::map<int64_t, bool> typeList_;
    GoodsList goodslist_;
    /// The ids of the listed pieces when the list was taken: a model may stand for other goods by now.
    std::set<int64_t> listedIds_;
    int64_t howDay_ = 1;
    Handle<PageView> pages_;
    Handle<RecyclePicker> items_;
    Handle<ScrollView> rewards_;
    Timer refresh_;
};
