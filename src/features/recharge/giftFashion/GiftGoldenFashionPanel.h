#pragma once

#include "features/recharge/giftFashion/GiftGoldenFashionModel.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// The acts of the event as tabs down the left, and the chosen act's page.
class GiftGoldenFashionPanel : public BasePanel {
public:
    explicit GiftGoldenFashionPanel(const OpenCloseRequest& request);

    /// The parts of its first page for the request, made aside as `build` makes them (`PanelRules::textsAhead`): the
    /// tabs and the page of the act that they show first, whose making reads its showcase's and its reward's
    /// descriptions, so that the tap reads none and its first frame rasterises no glyph.
    static std::unique_ptr<Node> textsAhead(const OpenCloseRequest& request);
    /// The loose pictures of that page: its showcase effect's sheets and its reward's icon
    /// (`PanelRules::picturesAhead`).
    static std::vector<std::string> picturesAhead(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void updateNotice();

    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
};

/// One act: its title, its showcase, two mission cards joined by "+", "=" and the reward card, and the time left.
class GiftFashionActView : public BaseLayer {
public:
    explicit GiftFashionActView(GiftGoldenFashionModel::ActRow act);

protected:
    void build() override;

private:
    void placeShowcase();
    void updateView();

    GiftGoldenFashionModel::ActRow act_;
    Deadline countDown_;
};
