#pragma once

#include "base/Singleton.h"
#include "features/quests/mission/MissionVO.h"
#include "ui/model/BaseModel.h"

/// The teleport shortcut to where the tracker's current line leads. Watch it to learn when `hasFlyShape` changes.
class FlyShoe : public BaseModel, public Singleton<FlyShoe> {
public:
    using Destination = std::variant<NpcLink, MonsterLink, CallLink>;

    /// Makes this the target, unless the role is too young for the shoe.
    void transGoTo(Destination destination, int64_t missionId);
    void removeTransGoTo();
    void showFlyShape(bool shown);
    bool hasFlyShape() const { return target_ && target_->show; }
    /// Teleports, or walks if the role may not. The target is used up.
    void onFlyShapeClicked();
    /// After a change of map: only the main quest's target is taken into a single-player instance.
    void setFeiXieState();

    static bool isInSelfFuben();

private:
    struct FlyShoeTarget {
        Destination destination;
        int64_t missionID = 0;
        /// The quest pays for the teleport.
        bool isCanTrans = false;
        bool show = true;
    };

    std::optional<FlyShoeTarget> target_;
};
