#pragma once

#include "ui/windows/BasePanel.h"

struct GoldOffer;
class TableCell;
template <class Item>
class ListView;
namespace gameconfig {
struct gold_offerRow;
}  // namespace gameconfig

/// The bounties down the left; the selected one's four bosses, its reward pack and its claim on the right.
class BossOfferedView : public BasePanel {
public:
    BossOfferedView() : BasePanel({.style = 1}) {}

    /// Reads ahead the descriptions of the figures that its first page stands (`ui::readsAhead`).
    static void readAhead();

protected:
    void build() override;

private:
    void updateTable();
    static void updateItem(TableCell& row, const GoldOffer& offer);
    void updateContent(const GoldOffer& offer);
    void showBoss(BaseLayer& cell, const gameconfig::gold_offerRow& bounty, const GoldOffer& offer, int boss);
    void fetch();

    ListView<GoldOffer>* list_ = nullptr;
    int64_t shownId_ = 0;
};
