#pragma once

#include "base/Singleton.h"
#include "config/Index.h"
#include "game/items/GoodsModel.h"
#include "tables/fashions_activate.h"

/// The fashion pieces that the role owns. A worn piece counts as activated once.
class WardrobeModel : public Singleton<WardrobeModel> {
public:
    static constexpr int MAX_ACTIVATIONS = 3;

    /// How often the piece has been activated; 0 for one that the role lacks.
    int getOneClothesState(int64_t typeId) const;
    void setOneClothesState(int64_t typeId, int count) { activations_[typeId] = count; }
    /// The piece's attributes by the number of activations.
    static const config::Index<int64_t, gameconfig::fashions_activateRow>& getOneTypeFashion(int64_t typeId);
    /// At its present stage, or at the first while it is not owned.
    int64_t getOneClothesPower(int64_t typeId) const;

private:
    std::map<int64_t, int> activations_;
};
