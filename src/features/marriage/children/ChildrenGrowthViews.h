#pragma once

#include "features/marriage/children/ChildrenMainView.h"

/// The selected child's figure, experience and level-up, aptitude, talent and attributes.
class ChildrenPropertyView : public ChildrenFigureTab {
public:
    ChildrenPropertyView() : ChildrenFigureTab("ChildrenPropertyView") {}

    void updateView(const ChildRecord* child) override;

protected:
    void build() override;

private:
    void levelUp() const;

    std::optional<ChildRecord> child_;
};

/// The child's talent against its aptitude, what the next aptitude brings, and one attempt at more talent at a time.
class ChildrenZiZhiView : public ChildrenTab {
public:
    void updateView(const ChildRecord* child) override;
    void updateChildrenInfo(const ChildRecord* changed) override;

protected:
    void build() override;

private:
    void setZizhiWuxing(int quality, int64_t talent);
    void setCurZizhi(int quality);
    void showColumn(const char* name, int quality);
    void countMaterial();
    void raise() const;

    std::optional<ChildRecord> child_;
    int drawnQuality_ = 0;
    int64_t need_ = 0;
};
