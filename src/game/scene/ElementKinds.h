/*
 * Gives the integer kinds by which lookups and display switches tell scene elements apart, and
 * three states; both enums convert implicitly to int.
 */
#pragma once

namespace ElementsManager {

/// An element's `eletype`.
enum Kind : int {
    TYPE_NONE = 0,
    TYPE_PLAYER = 1,
    TYPE_MONSTER = 2,
    TYPE_GOD_OF_WAR = 4,
    TYPE_DROP = 5,
    TYPE_CHILDREN = 6,
    TYPE_HELP_NPC = 7,
    TYPE_NPC = 8,
    TYPE_COLLECT = 9,
    TYPE_FLAG = 10,
    TYPE_OTHERS = 55,
};

enum State { STATE_NORMAL = 0, STATE_WALK = 1, STATE_ATTACK = 2 };

}  // namespace ElementsManager
