#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moxproto {
class p_goods;
}

/// What is known of one stack or one piece of equipment. Models share a record by identity.
struct GoodsRecord {
    struct Gem {
        int64_t typeid_ = 0;
        int pos = 0;
        bool operator==(const Gem&) const = default;
    };
    struct Infusion {
        int level = 0;
        int64_t total_value = 0;
        bool operator==(const Infusion&) const = default;
    };
    struct SealAttr {
        int64_t skill_id = 0;
        int64_t value = 0;  ///< in hundredths of a percent
        bool operator==(const SealAttr&) const = default;
    };
    struct AlchemistProp {
        int64_t key = 0, value = 0, value2 = 0;
        bool operator==(const AlchemistProp&) const = default;
    };
    struct FursuitStone {
        int64_t type_id = 0;
        int grade = 0, kind = 0;
        bool operator==(const FursuitStone&) const = default;
    };
    struct FursuitSuit {
        int kind = 0, grade = 0, cur_num = 0, max_num = 0;
        bool operator==(const FursuitSuit&) const = default;
    };
    struct TreasurePos {
        int64_t map_id = 0;
        int tx = 0, ty = 0;
        bool operator==(const TreasurePos&) const = default;
    };

    static GoodsRecord from(const moxproto::p_goods& message);

    /// Field by field, the views' fields too: a cell passes over a record equal to the one it shows.
    bool operator==(const GoodsRecord&) const = default;

    int64_t id = 0;  ///< 0 for an empty cell or an item that is only shown
    int64_t typeid_ = 0;
    int64_t num = 0;
    bool bind = false;
    int bagid = 0;
    int position = 0;
    int loadposition = 0;  ///< 0 while it is not worn
    int64_t roleid = 0;
    std::string name;
    int type = 0;  ///< the item's kind
    /// Durability, or the uses left of a prop. An item that is only shown has none, which is not the same as broken.
    std::optional<int64_t> current_endurance;
    int64_t endurance = 0;
    int keep_days = 0;  ///< uses left
    int64_t start_time = 0;
    int64_t end_time = 0;
    int64_t bead_acc_exp = 0;
    int64_t exp = 0;
    int reinforce_result = 0;  ///< level x 10 + star
    int wuhun_level = 0;       ///< likewise
    int tipin_level = 0;       ///< quality raise
    int shenhua_level = 0;     ///< deification
    int fuling_level = 0;      ///< inscription
    int lucky_level = 0;
    int ronglian = 0;      ///< smelt grade
    bool is_suit = false;  ///< a god item
    std::optional<int64_t> power;
    int level = 0;
    int engrave = 0;  ///< alchemy specialisation
    Infusion fengling;
    Infusion children_fengling;
    int current_colour = 0;
    int fursuit_level = 0;  ///< beast-soul tier
    std::vector<Gem> baoshi_list;
    std::vector<int64_t> stones;  ///< ids of the role's hidden items inlaid here
    std::vector<SealAttr> moyin_attr_list;
    std::vector<AlchemistProp> alchemist_prop_list;
    std::string alchemist_signature;
    std::vector<FursuitStone> fursuit_stone_list;
    std::vector<FursuitSuit> fursuit_suit_attr_list;
    std::optional<TreasurePos> trearure_pos;

    // The rest is set by views and never comes from the server.
    bool isFormChat = false;  ///< rebuilt from a chat link; the next two are then the sender's slot levels
    int reinforce = 0;
    int shenghua = 0;
    std::string sharerName;
    bool isPutOn = false;
    bool isSelect = false;
    bool isEquipped = false;
    bool state = false;  ///< a cell draws it although its id is 0
};

using RecordPtr = std::shared_ptr<GoodsRecord>;

RecordPtr makeRecord(GoodsRecord record = {});
RecordPtr makeRecord(const moxproto::p_goods& message);
