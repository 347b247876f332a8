#pragma once

#include <array>
#include <set>

#include "features/inventory/deal/DealEvents.h"
#include "game/items/GoodsModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"

class EditBox;
class GoodsItem;
class UIButton;

namespace moxproto {
class m_exchange_lock_toc;
}

/// The trade window: the partner's offer above the player's, the lock and confirm buttons, and the player's tradable
/// goods, from which he picks up to twelve.
class DealView : public BasePanel {
public:
    explicit DealView(const OpenCloseRequest& request);

private:
    /// The sides as the window numbers them.
    enum Side { PARTNER_SIDE = 1, OWN_SIDE = 2 };
    using Slots = std::array<GoodsPtr, 12>;

    void build() override;
    void onCloseClickedHandler() override;
    BaseLayer& addSide(Side side, const char* caption);
    void addAmountBox(BaseLayer& side, const char* name, int64_t owned, const char* currency);
    void addBagGrid();
    void fillSlot(TableCell& cell, Side side, int index);
    void fillBagCell(TableCell& cell, int index);

    /// Dims a bag cell while it is pressed; once the lock is asked for, every touch says so instead.
    void press(GoodsItem& item, bool pressed);
    void choose(const GoodsPtr& goods, const TableCell& cell);
    void putIn(const GoodsPtr& goods, int slot, Vec2 from);
    void takeBack(int slot);
    void tapOwnSlot(int slot);
    void lock();
    void onOwnLock();
    void onPartnerLock(const moxproto::m_exchange_lock_toc& reply);
    void cover(BaseLayer& side);
    void refreshConfirm();
    /// 0 for an empty box, a text that is not a number, or no box.
    int64_t amountIn(const char* box);
    /// Once the lock is asked for, the offer stays as it was sent.
    void freezeAmounts(bool frozen);
    bool isDevilIsland() const;

    DealInfo partner_;
    GoodsList tradable_;
    Slots own_{}, others_{};
    std::set<int64_t> chosen_;
    bool lockPending_ = false;
    bool flying_ = false;
    Handle<TableView> ownSlots_, partnerSlots_, bagGrid_;
    Handle<BaseLayer> ownSide_, partnerSide_;
    Handle<UIButton> lockBtn_, confirmBtn_;
};
