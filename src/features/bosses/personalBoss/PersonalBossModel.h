#pragma once

#include <vector>

#include "base/Singleton.h"
#include "config/derived/Instances.h"
#include "ui/model/BaseModel.h"

/// The personal bosses: the design rows, those that the panel lists, and each listed boss's drops. Its lists follow
/// from the tables and never change.
class PersonalBossModel : public BaseModel, public Singleton<PersonalBossModel> {
public:
    using Row = gameconfig::everyDayFBVORow;

    PersonalBossModel();

    /// Every personal boss, listed or not, by map.
    static const std::vector<Row>& getPersonalFBVO() { return gameconfig::personalFBVO(); }
    /// Those that the panel lists.
    const std::vector<Row>& getPersonalFBVO2() const { return personalConfigs_; }
    /// Of the whole list, from 1.
    static const Row& getFBDataByIndex(int index) { return getPersonalFBVO().at(index - 1); }
    /// Of the listed bosses, from 1.
    const std::vector<int64_t>& getFBRewardDataByIndex(int index) const { return itemReward_.at(index - 1); }

private:
    std::vector<Row> personalConfigs_;
    std::vector<std::vector<int64_t>> itemReward_;
};
