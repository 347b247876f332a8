#pragma once

#include "features/mainScreen/frame/FunctionBar.h"
#include "tables/funcIcons.h"

/// The function menu at the right edge: an arrow, a strip of icons beside it and a grid below, which fold into it.
class MainUIFuncRightView : public FunctionBar {
public:
    void updateArrow(bool expand);
    /// The arrow, whatever the key, while the screen is in its normal state.
    Node* getFuncBtnByKey(const std::string& key) const;

protected:
    void build() override;
    void onNews(const std::string& key) override;

private:
    struct Icon {
        gameconfig::funcIconsRow config;
        UIButton* button;
        Vec2 home;
    };

    void addTopStrip();
    void addGrid();
    void addIcon(const gameconfig::funcIconsRow& row, Vec2 home);
    void followSources();
    void updateBtnState();

    std::vector<Icon> icons_;
    int64_t arrowTime_ = 0;
};
