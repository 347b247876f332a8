#pragma once

#include <gtest/gtest.h>
#include <ostream>

#include "base/Text.h"
#include "config/Row.h"
#include "devserver/domains/Roles.h"
#include "engine/Node.h"
#include "gallery/Screen.h"
#include "game/role/RoleModel.h"

/// The role's attributes and combat power, to compare what the local server keeps before and after a raise with what
/// the client has been told and the main screen's head shows.
struct RoleFigures {
    int64_t attack = 0, defence = 0, magicDefence = 0, life = 0, power = 0;

    static RoleFigures of(const moxproto::p_role_fight& fight, int64_t power) {
        return {fight.attack(), fight.defence(), fight.magic_defence(), fight.max_hp(), power};
    }
    static RoleFigures ofServer(devserver::Player& player) {
        const auto& role = devserver::Roles::of(player);
        return of(role.fight(), role.attr().combat_power());
    }
    static RoleFigures ofClient() { return of(myRole().fight(), myRole().combat_power()); }
    /// What a worn piece of this item row gives: its attack, defence and magic defence.
    static RoleFigures ofWorn(const config::Row& item) {
        return {item.cell("attack").asInt(), item.cell("defense").asInt(), item.cell("mofang").asInt()};
    }

    RoleFigures operator-(const RoleFigures& o) const {
        return {attack - o.attack, defence - o.defence, magicDefence - o.magicDefence, life - o.life, power - o.power};
    }
    bool operator==(const RoleFigures&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const RoleFigures& f) {
        return out << "attack " << f.attack << ", defences " << f.defence << "/" << f.magicDefence << ", life "
                   << f.life << ", power " << f.power;
    }
};

/// The texts of the child of the first visible node named `parent`, run together: "" when either is missing.
inline std::string textIn(std::string_view parent, std::string_view child) {
    const auto outer = screen::findAll(parent);
    Node* inner = outer.empty() ? nullptr : outer.front()->getChildByName(child);
    return inner ? text::join(screen::texts(*inner), "") : "";
}

/// The combat power that the main screen's head shows.
inline std::string headPower() {
    return textIn("head", "power");
}

/// The server's figures are the client's and the head's.
inline void expectToldAndShown(devserver::Player& player) {
    const RoleFigures server = RoleFigures::ofServer(player);
    EXPECT_EQ(RoleFigures::ofClient(), server) << "the client is told";
    EXPECT_EQ(headPower(), text::number(server.power)) << "the head shows it";
}

/// Since `before`, the role has gained these attack and defences on the server, and some power, and the client and the
/// head have been told.
inline void expectGained(devserver::Player& player, const RoleFigures& before, const RoleFigures& gain) {
    const RoleFigures gained = RoleFigures::ofServer(player) - before;
    EXPECT_EQ(gained.attack, gain.attack);
    EXPECT_EQ(gained.defence, gain.defence);
    EXPECT_EQ(gained.magicDefence, gain.magicDefence);
    EXPECT_GT(gained.power, 0);
    expectToldAndShown(player);
}
