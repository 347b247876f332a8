#pragma once

#include <map>

#include "tables/activityShow.h"
#include "ui/windows/BasePanel.h"

class ActivityShowShopView;
class UIButton;

/// The showcase of a new version: a tab for each row of the channel, a timed shop or a way of play. Opened by the
/// daily pop-up, it leads through every forced tab before it lets the player close it.
class ActivityShowView : public BasePanel {
public:
    explicit ActivityShowView(const OpenCloseRequest& request);

    /// Passes the shop's goods on to the shop tab, if it is shown.
    void updateView();
    void onTabChange(int tab);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    /// The tab of the first row with that name, from 1.
    int tabOf(const std::string& name) const;

    std::vector<gameconfig::activityShowRow> rows_;
    std::vector<std::string> forced_;
    Handle<ActivityShowShopView> shop_;
};

/// A tab of the timed shop: goods of shop 1011 for diamonds, asked for each time it is shown.
class ActivityShowShopView : public BaseLayer {
public:
    explicit ActivityShowShopView(gameconfig::activityShowRow row)
        : BaseLayer({.layout = "ActivityShowView.shop"}), row_(row) {}

    void updateView();

protected:
    void build() override;

private:
    gameconfig::activityShowRow row_;
    std::map<int64_t, UIButton*> buttons_;
};

/// A tab that introduces a way of play: its picture.
class ActivityShowWanFaView : public BaseLayer {
public:
    explicit ActivityShowWanFaView(gameconfig::activityShowRow row)
        : BaseLayer({.layout = "ActivityShowView.wanfa"}), row_(row) {}

protected:
    void build() override;

private:
    gameconfig::activityShowRow row_;
};
