/*
 * Keeps one random draw of the boss figure: repeated asking gives the same boss until the page
 * takes it, after which the next asking draws anew.
 */
#include "features/crossEvents/templeBoss/Cs_FamilyBossModel.h"

#include "base/Random.h"
#include "tables/cross_magic.h"

int64_t Cs_FamilyBossModel::nextFigure() {
    if (!nextFigure_) {
        const auto temple = gameconfig::cross_magic().find(TEMPLE_ROW);
        nextFigure_ = temple && !temple->boss_list().empty() ? Random::pick(temple->boss_list()) : 0;
    }
    return *nextFigure_;
}

int64_t Cs_FamilyBossModel::takeFigure() {
    const int64_t boss = nextFigure();
    nextFigure_.reset();
    return boss;
}
