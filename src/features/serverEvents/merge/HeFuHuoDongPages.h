#pragma once

#include <memory>

#include "tables/hefu_all.h"
#include "ui/windows/BasePanel.h"

/// The content of a merge activity's page, below its banner and rules. `updateView` redraws it from the model.
class MergePage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    virtual void updateView() {}
};

/// One tab of the merge panel: the banner of the ladders, the rules, the days the activity has left and its page.
/// It asks for the activity's progress when it is shown.
class HeFuHuoDongTab : public BaseLayer {
public:
    explicit HeFuHuoDongTab(gameconfig::hefu_allRow row);

    void updateView();

protected:
    void build() override;

private:
    gameconfig::hefu_allRow row_;
    Handle<MergePage> page_;
};

/// The page of a merge activity type, or none for a type that shows its rules only. `withBanner` is the smaller
/// body under a banner.
std::unique_ptr<MergePage> newMergePage(int64_t type);
bool hasMergeBanner(int64_t type);

/// The page of each type, made by the file that builds it.
std::unique_ptr<MergePage> newLeiChongYLView();
std::unique_ptr<MergePage> newXiaoFeiSLView();
std::unique_ptr<MergePage> newXiaoFeiPHView();
std::unique_ptr<MergePage> newHefuNiepanBossView();
std::unique_ptr<MergePage> newHefuZhigouView();
std::unique_ptr<MergePage> newHefuExchangeView();
