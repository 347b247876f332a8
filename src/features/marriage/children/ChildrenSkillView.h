#pragma once

#include "features/marriage/children/ChildrenMainView.h"

/// The selected child's four skill slots, the skill books of the bag, and opening, learning and forgetting.
class ChildrenSkillView : public ChildrenTab {
public:
    static constexpr int SLOTS = 4;

    void updateView(const ChildRecord* child) override;
    void updateChildrenInfo(const ChildRecord* changed) override;

protected:
    void build() override;
    void onExit() override;

private:
    void drawSlot(int hole);
    void tapSlot(int hole);
    /// Frames the slot and describes its skill.
    void selectSlot(int hole);
    void openSlot(int hole) const;
    void chooseBook(const GoodsPtr& book);
    void describe(int64_t skillId);
    void drawGrid();
    void learn() const;
    void forget() const;

    std::optional<ChildRecord> child_;
    int selectedHole_ = 0;
};
