/*
 * Answers every kind with an empty list, whatever is asked.
 */
#include "features/recharge/godEquips/GodEquipsModel.h"

std::vector<GodEquipOffer> GodEquipsModel::getCurShowData(int /*kind*/) const {
    return {};
}
