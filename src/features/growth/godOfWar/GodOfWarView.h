#pragma once

#include <optional>

#include "ui/windows/BaseLayer.h"

class PageView;

/// The pet tab: a pager of the reached forms and the next one, the form's name, stun and controls on the left, the
/// current and next step with their price on the right.
class GodOfWarView : public BaseLayer {
public:
    GodOfWarView() : BaseLayer({.layout = "GodOfWarView"}) {}

protected:
    void build() override;

private:
    void buildPager();
    void toPage(int page);
    void showPage(int page, bool force = false);
    void showSkillLooks();
    void showSteps();
    void onCall();
    void onMorph();
    void onMerge();
    void onUpgraded();
    void guideAfterUpgrade();

    std::optional<int> page_;
    int pageCount_ = 0;
    PageView* pager_ = nullptr;
};
