#include "base/Containers.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/growth/godOfWar/server/PetCompanions.h"
#include "game/items/ItemConstant.h"
#include "proto/jingling.pb.h"
#include "proto/zhanshen.pb.h"
#include "tables/itemVO.h"
#include "tables/jingling.h"
#include "tables/zhanshen.h"
#include "tables/zhanshen_level.h"
#include "tables/zhanshen_shuxing.h"
#include "tables/zhanshen_skilladd.h"

namespace devserver {
namespace {

constexpr int RESTING = 0, SUMMONED = 1, MERGED = 2, STARS = 10;
/// `m_zhanshen_active_tos`'s `op_type` of a form woken by its contract.
constexpr int ACTIVATE_BY_ITEM = 2;
/// The attack-speed skill adds all of the figure's pace again ("增加100%的攻击速度属性"), in 10000.
constexpr int64_t ATTACK_SPEED_SKILL_RATE = WHOLE_RATE;
/// The stun skill's paralysis ("增加30%麻痹属性"), in hundredths of a percent.
constexpr int32_t PARALYSIS_SKILL = 3000;
/// The pet's two skills among the bought ones, by their rows.
constexpr int64_t STUN_SKILL = 1, SPEED_SKILL = 2;

std::optional<gameconfig::zhanshen_levelRow> stepRow(int64_t level, int64_t star) {
    for (const auto& row : gameconfig::zhanshen_level())
        if (row.level() == level && row.star() == star) return row;
    return std::nullopt;
}

/// The pet's own attributes: those of its step's row, and what the spirit dog's level adds to them, with the paralysis
/// of the bought skill. They are the pet's, not the role's: no table gives the role a share of them, so the role's
/// attributes and power stay as they are whatever the pet and the dog reach.
struct PetFigures {
    int64_t life = 0, damage = 0, defence = 0, magicDefence = 0, regeneration = 0, paralysis = 0;

    static PetFigures of(const moxproto::m_zhanshen_info_toc& pet, const moxproto::m_jingling_info_toc& dog);
};

/// Each figure, and the columns of the step's row and of the dog's that add to it.
struct PetColumn {
    int64_t PetFigures::*figure;
    const char *step, *dog;
};
constexpr PetColumn PET_COLUMNS[] = {
    {&PetFigures::life, "hp", "hp"},
    {&PetFigures::damage, "attack", "damage"},
    {&PetFigures::defence, "defense", "defence"},
    {&PetFigures::magicDefence, "mofang", "magic_defence"},
    {&PetFigures::regeneration, "blood_resume_value", "hp_recover"},
    {&PetFigures::paralysis, "master_dizzy", "value"},
};

PetFigures PetFigures::of(const moxproto::m_zhanshen_info_toc& pet, const moxproto::m_jingling_info_toc& dog) {
    PetFigures figures{.paralysis = pet.master_dizzy()};
    const auto step = stepRow(pet.level(), pet.star());
    const auto added = dog.is_open() ? gameconfig::jingling().find(dog.level()) : std::nullopt;
    for (const PetColumn& column : PET_COLUMNS) {
        if (step) figures.*column.figure += step->cell(column.step).asInt();
        if (added) figures.*column.figure += added->cell(column.dog).asInt();
    }
    return figures;
}

bool merges(int64_t zhanshenId) {
    const auto form = gameconfig::zhanshen_shuxing().find(zhanshenId);
    return form && form->fuse() == 1;
}

/// The battle pet and the spirit dog of a role. The role has both from the pet's opening level, the pet at its first
/// form; every change is followed by the record, which the client never asks for. A summoned pet walks beside its role
/// and fights for it with its figures, which follow every step of the pet and the dog. A pet that falls, or whose role
/// dies, leaves the world and rests until it is summoned again.
class BattlePet : public Domain {
    void init() override {
        Maps& maps = domain<Maps>();
        Combat& combat = domain<Combat>();
        companions_.emplace(maps, combat, domain<Monsters>());
        maps.entered.connect(*this, [this](Player& player, MapCopy&) { showInMap(player); });
        maps.left.connect(*this, [this](Player& player, MapCopy&) { companions_->hide(player); });
        maps.walked.connect(*this, [this](Player& player) { companions_->follow(player); });
        combat.attacks.connect(*this, [this](Player& player, const moxproto::p_actor& target) {
            companions_->ownerAttacks(player, target);
        });
        combat.attackedBy.connect(*this, [this](Player& player, const moxproto::p_actor& source) {
            companions_->ownerAttackedBy(player, source);
        });
        combat.fighterFell.connect(*this, [this](Player& player, MapCopy&, int64_t) { fall(player); });
        combat.roleDied.connect(*this, [this](Player& player, const Killer&) { fall(player); });
        // A role that reaches the opening level in the world has the pet at once.
        domain<Roles>().levelChanged.connect(*this, [this](Player& player) {
            if (pet(player).zhanshen_id() == 0 && server().isInGame(player)) onEnterGame(player);
        });
        on(&BattlePet::info);
        on(&BattlePet::activate);
        on(&BattlePet::summon);
        on(&BattlePet::rest);
        on(&BattlePet::mergeStart);
        on(&BattlePet::mergeEnd);
        on(&BattlePet::morph);
        on(&BattlePet::upgrade);
        on(&BattlePet::upgradeDog);
        on(&BattlePet::switchPick);
        for (const int64_t skill : {STUN_SKILL, SPEED_SKILL}) {
            domain<ItemUse>().setEffectOf(gameconfig::zhanshen_skilladd().at(skill).typeid_(),
                                          [this, skill](const ItemUse::Use& use) { return learn(use, skill); });
        }
    }

    /// A skill's item gives the pet the skill for good, once it has the pet.
    int learn(const ItemUse::Use& use, int64_t skill) {
        auto& record = pet(use.player);
        if (use.count != 1 || record.zhanshen_id() == 0) return ERR_CONDITION_NOT_MET;
        if ((skill == STUN_SKILL ? record.master_dizzy() : record.attack_speed()) > 0) {
            *use.refusal = "该技能已激活";
            return ERR_GOODS_CANNOT_USE;
        }
        if (skill == STUN_SKILL) {
            record.set_master_dizzy(PARALYSIS_SKILL);
        } else {
            record.set_attack_speed(static_cast<int32_t>(ATTACK_SPEED_SKILL_RATE));
        }
        use.player.send(record);
        showInMap(use.player);
        return 0;
    }

    bool needsTick() const override { return companions_->busy(); }
    void tick(double seconds) override { companions_->tick(seconds); }

    void onEnterGame(Player& player) override {
        if (!isOpen(player)) return;
        auto& record = pet(player);
        if (record.zhanshen_id() == 0) {
            record.set_zhanshen_id(1);
            record.set_level(1);
            record.set_star(1);
        }
        dog(player).set_is_open(true);
        player.send(record);
        player.send(dog(player));
    }

    static bool isOpen(Player& player) {
        const auto row = gameconfig::zhanshen().find(1);
        return Roles::of(player).attr().level() >= (row ? row->open_lv() : 0);
    }

    static moxproto::m_zhanshen_info_toc& pet(Player& player) {
        return player.saved<moxproto::m_zhanshen_info_toc>("zhanshen");
    }

    static moxproto::m_jingling_info_toc& dog(Player& player) {
        return player.saved<moxproto::m_jingling_info_toc>("jingling");
    }

    /// The record as it stands, for a client that asks after all.
    void info(Player& player, const moxproto::m_zhanshen_info_tos&) {
        if (isOpen(player)) player.send(pet(player));
    }

    /// A pet item (a contract, of the battle pet's kind, whose `reserveField` names the form) gives its form when the
    /// pet has not reached it yet, and goes.
    void activate(Player& player, const moxproto::m_zhanshen_active_tos& request) {
        using Reply = moxproto::m_zhanshen_active_toc;
        auto& record = pet(player);
        const Goods* contract =
            request.op_type() == ACTIVATE_BY_ITEM ? contractFor(player, request.zhanshen_id()) : nullptr;
        int error = 0;
        if (!gameconfig::zhanshen_shuxing().find(request.zhanshen_id()) || record.level() >= request.zhanshen_id()) {
            error = ERR_CONDITION_NOT_MET;
        } else if (request.op_type() == ACTIVATE_BY_ITEM && !contract) {
            error = ERR_GOODS_NOT_FOUND;
        }
        if (error) {
            Reply reply;
            reply.set_err_code(error);
            reply.set_op_type(request.op_type());
            return player.send(reply);
        }
        if (contract) domain<Bag>().consume(player, contract->id(), 1);
        record.set_zhanshen_id(request.zhanshen_id());
        record.set_level(request.zhanshen_id());
        record.set_star(1);
        Reply reply;
        reply.add_zhanshen_id(request.zhanshen_id());
        reply.set_op_type(request.op_type());
        player.send(reply);
        player.send(record);
        showInMap(player);
    }

    static const Goods* contractFor(Player& player, int64_t zhanshenId) {
        return findIf(Bag::container(player).goods(), [zhanshenId](const Goods& goods) {
            const auto row = gameconfig::itemVO().find(goods.typeid_());
            return row && row->kind() == ItemKind::BATTLE_PET && row->reserveField() == zhanshenId;
        });
    }

    void summon(Player& player, const moxproto::m_zhanshen_summon_tos&) {
        using Reply = moxproto::m_zhanshen_summon_toc;
        auto& record = pet(player);
        if (record.zhanshen_id() == 0 || record.state() != RESTING) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        record.set_state(SUMMONED);
        Reply reply;
        reply.set_zhanshen_id(record.zhanshen_id());
        player.send(reply);
        player.send(record);
        showInMap(player);
    }

    void rest(Player& player, const moxproto::m_zhanshen_reset_tos&) {
        moveFrom<moxproto::m_zhanshen_reset_toc>(player, SUMMONED, RESTING, false);
    }

    void mergeStart(Player& player, const moxproto::m_zhanshen_merge_start_tos&) {
        moveFrom<moxproto::m_zhanshen_merge_start_toc>(player, SUMMONED, MERGED, true);
    }

    void mergeEnd(Player& player, const moxproto::m_zhanshen_merge_end_tos&) {
        moveFrom<moxproto::m_zhanshen_merge_end_toc>(player, MERGED, SUMMONED, true);
    }

    template <class Reply>
    void moveFrom(Player& player, int from, int to, bool needsMerging) {
        auto& record = pet(player);
        if (record.zhanshen_id() == 0 || record.state() != from || merges(record.zhanshen_id()) != needsMerging)
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        record.set_state(to);
        player.send(Reply{});
        player.send(record);
        showInMap(player);
    }

    /// The pet's figure beside the role while it is summoned; none while it rests or is merged with the role.
    void showInMap(Player& player) {
        const auto& record = pet(player);
        const auto form = gameconfig::zhanshen_shuxing().find(record.zhanshen_id());
        if (record.state() != SUMMONED || !form || form->monsterId() <= 0) return companions_->hide(player);
        const PetFigures figures = PetFigures::of(record, dog(player));
        companions_->show(player, form->monsterId(),
                          {.life = figures.life,
                           .damage = figures.damage,
                           .defence = figures.defence,
                           .regeneration = figures.regeneration,
                           .paralysis = figures.paralysis,
                           .speedRate = record.attack_speed() > 0 ? ATTACK_SPEED_SKILL_RATE : 0});
    }

    /// Out of the world, and resting; the client forgets the pet's presence in the world.
    void fall(Player& player) {
        auto& record = pet(player);
        if (record.state() != SUMMONED) return;
        companions_->hide(player);
        record.set_state(RESTING);
        player.send(moxproto::m_zhanshen_notice_toc());
        player.send(record);
    }

    /// Any form up to the pet's level may be shown.
    void morph(Player& player, const moxproto::m_zhanshen_morph_tos& request) {
        using Reply = moxproto::m_zhanshen_morph_toc;
        auto& record = pet(player);
        if (request.zhanshen_id() < 1 || request.zhanshen_id() > record.level() ||
            !gameconfig::zhanshen_shuxing().find(request.zhanshen_id()))
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        record.set_zhanshen_id(request.zhanshen_id());
        if (!merges(record.zhanshen_id()) && record.state() == MERGED) record.set_state(SUMMONED);
        player.send(Reply{});
        player.send(record);
        showInMap(player);
    }

    void upgrade(Player& player, const moxproto::m_zhanshen_upgrade_tos&) {
        using Reply = moxproto::m_zhanshen_upgrade_toc;
        auto& record = pet(player);
        const auto row = stepRow(record.level(), record.star());
        const int nextLevel = record.star() < STARS ? record.level() : record.level() + 1;
        const int nextStar = record.star() < STARS ? record.star() + 1 : 1;
        if (!row || !stepRow(nextLevel, nextStar)) return refuse<Reply>(player, ERR_MAX_LEVEL);
        if (const int lack = domain<Roles>().pay(player, MONEY_TYPE_MOJING, row->cost_gold()))
            return refuse<Reply>(player, lack);
        record.set_level(nextLevel);
        record.set_star(nextStar);
        Reply reply;
        reply.set_level(nextLevel);
        reply.set_star(nextStar);
        player.send(reply);
        player.send(record);
        showInMap(player);
    }

    /// The dog's replies carry no code: a refused step answers the level that stays, and the system's notice says why.
    void upgradeDog(Player& player, const moxproto::m_jingling_upgrade_tos&) {
        auto& record = dog(player);
        const auto row = gameconfig::jingling().find(record.level());
        const bool top = !row || !gameconfig::jingling().find(record.level() + 1);
        const int refused = !record.is_open() ? ERR_CONDITION_NOT_MET
                            : top             ? ERR_MAX_LEVEL
                                              : domain<Roles>().pay(player, MONEY_TYPE_MOJING, row->cost());
        if (refused == 0)
            record.set_level(record.level() + 1);
        else
            refuseByNotice(player, refused);
        moxproto::m_jingling_upgrade_toc reply;
        reply.set_level(record.level());
        player.send(reply);
        showInMap(player);
    }

    void switchPick(Player& player, const moxproto::m_jingling_pick_tos&) {
        auto& record = dog(player);
        record.set_is_auto(!record.is_auto());
        moxproto::m_jingling_pick_toc reply;
        reply.set_is_auto(record.is_auto());
        player.send(reply);
    }

    std::optional<PetCompanions> companions_;
};

}  // namespace

DEVSERVER_DOMAIN(BattlePet);

}  // namespace devserver
