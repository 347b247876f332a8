#pragma once

#include "features/marriage/marriage/MarriageModel.h"
#include "ui/windows/BaseLayer.h"

class Animations;

/// The right half of the marriage panel: the love value against the next child's need, the birth, and the children
/// with a turning figure of the chosen one, who may fight or rest, be given up, renamed or raised.
class MarriageChildrenView : public BaseLayer {
protected:
    void build() override;

private:
    void rebuild();
    void showChildren(BaseLayer& content);
    void showLove(BaseLayer& content, int children);
    void select(const ChildRecord& child);
    void turn(int step);
    void showFightMarks();
    void captionFightButton();

    std::optional<ChildRecord> selected_;
    int direction_ = 4;
};
