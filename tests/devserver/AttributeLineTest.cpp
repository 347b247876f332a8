#include <gtest/gtest.h>

#include "config/Table.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Roles.h"
#include "tables/disillusion.h"
#include "tables/equip_fursuit_fight.h"

namespace attributeLineTest {

namespace {

using namespace devserver;
using Line = AttributeLine;

struct Gain {
    int64_t attack, defence, magicDefence, life;
    bool operator==(const Gain&) const = default;
};

Gain gainOf(const Line& line, const config::Row& row, int category) {
    moxproto::p_role_fight fight;
    line.add(row, category, fight);
    return {fight.attack(), fight.defence(), fight.magic_defence(), fight.max_hp()};
}

// A column a class by name, by number after the name, and by place in a list of one value or one a class.
TEST(DevserverAttributeLine, EachColumnAddsToItsAttributeWhatTheRolesClassReads) {
    config::substitute(gameconfig::equip_fursuit_fight,
                       "level,hp1,hp2,hp3,attack,magic,daoshu,defense,mofang\n1,100,200,300,10,20,30,4,9\n");
    config::substitute(gameconfig::disillusion, "serial,skillid,attack,defense,hp\n1,7,552,6,1|2|3\n");
    const Line byName{.columns = Line::itemColumns({{"hp", Line::Adds::LIFE, Line::ByClass::SUFFIX}})};
    const Line byList{.columns = {{"attack", Line::Adds::ATTACK, Line::ByClass::LIST},
                                  {"defense", Line::Adds::BOTH_DEFENCES},
                                  {"hp", Line::Adds::LIFE, Line::ByClass::LIST}}};
    const auto fursuit = gameconfig::equip_fursuit_fight().at(1);
    const auto awakening = gameconfig::disillusion().at(1);
    const struct {
        int category;
        Gain byName, byList;
    } cases[] = {
        {1, {10, 4, 9, 100}, {552, 6, 6, 1}},
        {2, {20, 4, 9, 200}, {552, 6, 6, 2}},
        {3, {30, 4, 9, 300}, {552, 6, 6, 3}},
        // A class beyond the table's reads no column of a class, and the one value of a list for every class.
        {4, {0, 4, 9, 0}, {552, 6, 6, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.category);
        EXPECT_EQ(gainOf(byName, fursuit, each.category), each.byName);
        EXPECT_EQ(gainOf(byList, awakening, each.category), each.byList);
    }
}

TEST(DevserverAttributeLine, TheRowOfTheLinesLevelIsTheRolesAndItsPowerFollowsWhenRefreshed) {
    config::substitute(gameconfig::equip_fursuit_fight,
                       "level,hp1,hp2,hp3,attack,magic,daoshu\n1,100,100,100,0,0,0\n"
                       "2,300,300,300,7,7,7\n");
    Server server{{.openingDay = 1}};
    Roles& roles = server.domain<Roles>();
    Player& player = server.domain<Accounts>().create("grower", {"成长"});
    int64_t level = 0;  // none before the line starts
    roles.addLine({.columns = {{"hp", Line::Adds::LIFE, Line::ByClass::SUFFIX}, {"attack", Line::Adds::ATTACK}},
                   .rows = [&level](Player&) { return Line::only(gameconfig::equip_fursuit_fight().find(level)); }});
    const auto figures = [&player] {
        const auto& role = Roles::of(player);
        return std::pair{role.fight().max_hp(), role.attr().combat_power()};
    };
    roles.refresh(player);
    const auto [life, power] = figures();

    level = 1;
    EXPECT_EQ(figures(), std::pair(life, power)) << "nothing changes until the line refreshes";
    roles.refresh(player);
    EXPECT_EQ(figures().first, life + 100);
    EXPECT_GT(figures().second, power);
    // The next level's row takes the place of the last one's: it does not add to it.
    level = 2;
    roles.refresh(player);
    EXPECT_EQ(figures().first, life + 300);
    const int64_t attack = Roles::of(player).fight().attack();
    level = 0;
    roles.refresh(player);
    EXPECT_EQ(figures(), std::pair(life, power)) << "a level without a row adds nothing";
    EXPECT_EQ(Roles::of(player).fight().attack(), attack - 7);
}

}  // namespace

}  // namespace attributeLineTest
