#pragma once

#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"

/// The gift hall: the server-opening gift packs, a tab for each kind, each pack bought once for diamonds.
class OpenServerGiftView : public BasePanel {
public:
    OpenServerGiftView() : BasePanel({.style = 1}) {}

    /// The gift types of the tabs, top to bottom, of those that have packs.
    static std::vector<int> tabTypes();

protected:
    void build() override;

private:
    void selectTab(int giftType);
    void createRighLayer();

    Handle<ListView<OpenServerGiftModel::Gift>> list_;
};
