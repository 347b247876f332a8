#pragma once

#include <vector>

#include "base/Singleton.h"
#include "config/CellValues.h"
#include "ui/model/BaseModel.h"

/// One god-equipment offer: the item, its former and its current price in diamonds.
struct GodEquipOffer {
    config::Item item;
    int64_t oldPrice = 0;
    int64_t price = 0;
};

/// The offers of the god-equipment sale. No table or message supplies any yet, so every kind is empty.
class GodEquipsModel : public BaseModel, public Singleton<GodEquipsModel> {
public:
    bool isOpen() const { return false; }
    std::vector<GodEquipOffer> getCurShowData(int kind) const;
};
