#pragma once

#include <optional>

#include "base/Singleton.h"
#include "game/util/Numbers.h"
#include "game/vip/VipEvents.h"
#include "ui/model/BaseModel.h"

/// The role's super VIP standing and how its player reaches the player service. The VIP levels themselves are role
/// attributes (`myRole().vip_level()`, `free_vip_level()`, `super_vip_level()`), as is the month card.
class VipModel : public BaseModel, public Singleton<VipModel> {
public:
    /// Nothing until the server has told.
    const std::optional<ServiceContacts>& getFrechangeInfo() const { return frechangeInfo_; }
    void setFrechangeInfo(ServiceContacts contacts);

    const SuperVipInfo& getSuperVipInfo() const { return superVipInfo_; }
    void setSuperVipInfo(const SuperVipInfo& info);

private:
    std::optional<ServiceContacts> frechangeInfo_;
    SuperVipInfo superVipInfo_;
};
