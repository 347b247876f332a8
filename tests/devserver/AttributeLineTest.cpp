#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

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
    line.add(RoleAttributes(), row, category, fight);
    return {fight.attack(), fight.defence(), fight.magic_defence(), fight.max_hp()};
}

// A column a class by name, by number after the name, and by place in a list of one value or one a class.
TEST(DevserverAttributeLine, EachColumnAddsToItsAttributeWhatTheRolesClassReads) {
    config::substitute(gameconfig::equip_fursuit_fight,
                       "level,hp1,hp2,hp3,attack,magic,daoshu,defense,mofang\n1,100,200,300,10,20,30,4,9\n");
    config::substitute(gameconfig::disillusion, "serial,skillid,attack,defense,hp\n1,7,552,6,1|2|3\n");
    const Line byName{.columns = Line::itemColumns({{"hp", attribute::LIFE, Line::ByClass::SUFFIX}})};
    const Line byList{.columns = {{"attack", attribute::ATTACK, Line::ByClass::LIST},
                                  {"defense", attribute::BOTH_DEFENCES},
                                  {"hp", attribute::LIFE, Line::ByClass::LIST}}};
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
    roles.addLine({.columns = {{"hp", attribute::LIFE, Line::ByClass::SUFFIX}, {"attack", attribute::ATTACK}},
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

// A line that says what power it gives gives that in place of what its attributes are worth; a further attribute sums
// by its id, and stays in the record at 0 once the role no longer has it.
TEST(DevserverAttributeLine, ALinesOwnPowerAndItsFurtherAttributesArePartOfTheRole) {
    Server server{{.openingDay = 1}};
    Roles& roles = server.domain<Roles>();
    Player& player = server.domain<Accounts>().create("wearer", {"佩戴"});
    roles.attributes().define({.id = "piece_rate", .name = "测试几率", .unit = RoleAttribute::Unit::HUNDREDTHS});
    bool worn = false;
    roles.addLine(
        {.gains =
             [&worn](Player&) {
                 if (!worn) return std::vector<Line::Gain>{};
                 return std::vector<Line::Gain>{{attribute::LIFE, 1000}, {"piece_rate", 250}, {"piece_rate", 50}};
             },
         .power = [&worn](Player&) -> int64_t { return worn ? 7777 : 0; }});
    const auto figures = [&player] {
        const auto& role = Roles::of(player);
        return std::tuple{role.fight().max_hp(), role.attr().combat_power(), Roles::further(player, "piece_rate")};
    };
    roles.refresh(player);
    const auto [life, power, rate] = figures();
    EXPECT_EQ(rate, 0);

    worn = true;
    roles.refresh(player);
    EXPECT_EQ(figures(), std::tuple(life + 1000, power + 7777, 300)) << "its own power, not the 500 its life is worth";
    worn = false;
    roles.refresh(player);
    EXPECT_EQ(figures(), std::tuple(life, power, 0));
    EXPECT_TRUE(Roles::of(player).fight().further().contains("piece_rate"));
}

TEST(DevserverAttributeLine, EachAttributeIsDefinedOnceAndSumsAsItsEntrySays) {
    RoleAttributes attributes;
    attributes.define({.id = "speed", .name = "移动速度", .unit = RoleAttribute::Unit::PERCENT});
    EXPECT_THROW(attributes.define({.id = attribute::LIFE}), std::logic_error);
    EXPECT_THROW(attributes.at("nothing"), std::out_of_range);
    const struct {
        const char* id;
        int64_t value;
        const char* shown;
    } named[] = {{attribute::LIFE, 1555, "生命1555"},
                 {attribute::MAGIC_ATTACK, 20, "仙力20"},
                 {attribute::DAMAGE_TAKEN_LESS, 1500, "免伤15%"},
                 {"speed", 15, "移动速度15%"}};
    for (const auto& each : named) EXPECT_EQ(attributes.describe(each.id, each.value), each.shown);

    // The attack of one class gives a role of another nothing; both defences add to each.
    moxproto::p_role_fight warrior, fairy;
    for (const auto& [fight, category] : {std::pair{&warrior, 1}, std::pair{&fairy, 2}}) {
        attributes.add(attribute::MAGIC_ATTACK, 20, category, *fight);
        attributes.add(attribute::BOTH_DEFENCES, 5, category, *fight);
        attributes.add("speed", 15, category, *fight);
    }
    EXPECT_EQ(warrior.attack(), 0);
    EXPECT_EQ(fairy.attack(), 20);
    EXPECT_EQ(warrior.defence() + warrior.magic_defence(), 10);
    EXPECT_EQ(warrior.further().at("speed"), 15);

    Server server{{.openingDay = 1}};
    EXPECT_THROW(server.domain<Roles>().addLine({.columns = {{"hp", "health"}}}), std::out_of_range)
        << "a misspelt attribute stops the server at its start";
}

}  // namespace

}  // namespace attributeLineTest
