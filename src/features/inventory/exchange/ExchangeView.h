#pragma once

#include <vector>

#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"

/// The exchange window: the 魔晶 list, bought through the quantity dialog, and the war-merit rewards, claimed once
/// each.
class ExchangeView : public BasePanel {
public:
    enum Tab { TAB_MOJING = 1, TAB_ZHANGONG };

    explicit ExchangeView(const OpenCloseRequest& request);

private:
    void build() override;
    void changeTab(int tab);
    /// The tab's rows, or those found.
    void showList(std::vector<ExchangeRow> rows, bool isSearchResult = false);
    std::vector<ExchangeRow> rowsOf(int tab) const;
    ClaimState claimStateOf(const ExchangeRow& row) const;
    void sortWarMerit(std::vector<ExchangeRow>& rows) const;
    void fillEntry(TableCell& cell, const ExchangeRow& row) const;
    void search();
    void onClaimsUpdated();
    void onLimitUpdated();

    int tab_ = TAB_MOJING;
    /// As it was when the window opened: the line, the order and the greying keep it.
    int64_t warMerit_ = 0;
    Handle<ListView<ExchangeRow>> list_;
    bool isSearchResult_ = false;
    bool rewardWaits_ = false;
    ClaimListOptions claims_;
};
