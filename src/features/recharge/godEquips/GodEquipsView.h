#pragma once

#include "ui/windows/BasePanel.h"

/// The god-equipment sale: an offer's former and current price and the buy button. With nothing on sale it tells the
/// player so once the role's titles, on which offers depend, have been told.
class GodEquipsView : public BasePanel {
public:
    explicit GodEquipsView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onEnter() override;
    void onCloseClickedHandler() override;

private:
    void showOffers();

    int kind_;
    bool show_guide_;
    bool closing_ = false;
    int selected_ = 0;
};
