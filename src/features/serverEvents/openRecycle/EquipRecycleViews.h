#pragma once

#include <functional>

#include "features/serverEvents/openRecycle/RecycleViews.h"
#include "tables/open_recycle_suit.h"
#include "ui/text/HtmlUtil.h"

class GoodsModel;

namespace RecycleConfirm {

struct Options {
    std::string alertTag;
    /// Offers "今日不再提示", so that a ticked box sends the later recycles of the day at once.
    bool offerSilence = false;
    /// Follows the question, given the goods that would go.
    std::function<Markup(const GoodsModel& goods)> warning;
};

/// Asks before the first goods of that type in the bag is recycled, and gives its goods id to `onConfirm`; without
/// such goods it says "没有可回收的装备".
void ask(int64_t typeId, const std::string& name, Color color, const Options& options,
         std::function<void(int64_t goodsId)> onConfirm);

}  // namespace RecycleConfirm

/// Single pieces of listed equipment, which the server buys back for diamonds while its quota lasts.
class EquipSingleRecycleView : public RecycleKindView {
public:
    EquipSingleRecycleView() : RecycleKindView(OpenRecycleModel::SINGLE, "EquipSingleRecycleView") {}

    void updateTable() override;
    /// Open entries first, then those whose piece the bag holds, then by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);

protected:
    void build() override;
};

/// Complete eight-piece sets, bought back for diamonds while their quota lasts.
class EquipSuitRecycleView : public RecycleKindView {
public:
    EquipSuitRecycleView() : RecycleKindView(OpenRecycleModel::SUIT, "EquipSuitRecycleView") {}

    void updateTable() override;
    /// Claimable first, then open, then recycled; each by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);
    /// The pieces of the set on that line, from 1, and how many of each the bag holds.
    void itemClickedHandler(int index);

protected:
    void build() override;

private:
    std::vector<RecycleEntry> shown_;
    Handle<Node> popup_;
};
