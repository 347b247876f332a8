#pragma once

#include <cstdint>
#include <vector>

/// How a role or monster looks. Worn things are item type ids; 0 is none.
struct RoleSkin {
    /// From 10001 up, a monster's skin.
    int64_t skinid = 0;
    int64_t weapon = 0;
    int64_t clothes = 0;
    int64_t mounts = 0;
    int64_t assis_weapon = 0;
    int64_t fashion_wing = 0;
    /// In a monster's record: the skin that stands in while its own is missing.
    int64_t stone_effect = 0;
    int64_t reinforce_effect = 0;
    int64_t seal = 0;
    int64_t xfire = 0;
    std::vector<int64_t> light_code;
    int64_t footmark = 0;
    int64_t zhenling_jin = 0, zhenling_mu = 0, zhenling_huo = 0, zhenling_shui = 0, zhenling_tu = 0;
    int64_t hat = 0;
    int64_t longhun_level = 0;
    int64_t shield = 0;
    int64_t knife = 0;
    int64_t guanwei_title = 0;
    int64_t stamp = 0;

    bool operator==(const RoleSkin&) const = default;
};
