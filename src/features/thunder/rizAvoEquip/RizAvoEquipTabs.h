#pragma once

#include "ui/windows/BaseLayer.h"

class RecyclePage;
class TableView;

/// The three set skills: the next rank of each line and the stars it needs on all ten pieces.
class RizAvoEquipSkillView : public BaseLayer {
public:
    RizAvoEquipSkillView() : BaseLayer({.layout = "RizAvoEquipSkillView"}) {}

protected:
    void build() override;
};

/// The pieces that can be made, two a line.
class RizAvoEquipMakeView : public BaseLayer {
public:
    RizAvoEquipMakeView() : BaseLayer({.layout = "RizAvoEquipMakeView"}) {}

protected:
    void build() override;

private:
    TableView* list_ = nullptr;
};

/// The worn pieces, and the advance of the one chosen.
class RizAvoEquipUpLevelView : public BaseLayer {
public:
    RizAvoEquipUpLevelView() : BaseLayer({.layout = "RizAvoEquipUpLevelView"}) {}

protected:
    void build() override;
};

/// The bag's thunder pieces to recycle.
class RizAvoEquipRecyleView : public BaseLayer {
public:
    RizAvoEquipRecyleView() : BaseLayer({.layout = "RizAvoEquipRecyleView"}) {}

protected:
    void build() override;

private:
    RecyclePage* page_ = nullptr;
};
