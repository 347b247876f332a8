#pragma once

#include <optional>

#include "features/festival/HubPages.h"
#include "proto/jieri_duixueren.pb.h"
#include "proto/shop.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class NoThroughLayer;

/// Where snow is collected in the holiday, and the rules, as the server words them.
class CollectSnowView : public HubPage {
public:
    explicit CollectSnowView(const TabPageOptions& options) : HubPage(options, {.layout = "CollectSnowView"}) {}

protected:
    void buildPage() override;
};

/// The snowman's page: it leads to the snowman panel.
class SnowmanView : public HubPage {
public:
    explicit SnowmanView(const TabPageOptions& options) : HubPage(options, {.layout = "SnowmanView"}) {}

protected:
    void buildPage() override;
};

/// A goods that the snowman's shop lists, and how often it may still be bought today.
struct SnowShopEntry {
    int64_t goodsId = 0;
    int64_t count = 0;
};

/// "堆雪人": snow handed in towards a daily amount, reward boxes along the bar, and a snowman that grows with them.
class MakeSnowmanView : public BasePanel {
public:
    MakeSnowmanView() : BasePanel({}) {}

    void updateConfig(const moxproto::m_jieri_duixueren_client_toc& config);
    void updateView(const moxproto::m_jieri_duixueren_info_toc& state);

protected:
    void build() override;

private:
    void refreshHeld();
    void placeSelector();
    void tapBox(const moxproto::p_jieri_snow_reward& box);
    void openShop();
    void showShop(const moxproto::m_shop_items_toc& items);
    static int levelOf(const moxproto::m_jieri_duixueren_info_toc& state);

    std::optional<moxproto::m_jieri_duixueren_client_toc> config_;
    std::optional<moxproto::m_jieri_duixueren_info_toc> state_;
    int64_t maxNeed_ = 1;
    int64_t submittable_ = 1;
    int64_t held_ = 0;
    int64_t count_ = 1;
    std::optional<int> levelShown_;
    /// The shop's popup while it is open.
    Handle<NoThroughLayer> shop_;
};

/// Snow falling over the whole screen for fifteen seconds after a hand-in; it takes no touch.
class SnowEffect : public BaseLayer {
public:
    SnowEffect() : BaseLayer({.touches = Touches::None}) {}

    static constexpr double FINISH_SECONDS = 15, FALL_SECONDS = 5, TICK_SECONDS = 0.1;

protected:
    void build() override;

private:
    void addFlake();

    Deadline finish_;
    Deadline generation_;
    std::vector<Handle<Node>> pool_;
};
