#include <fmt/format.h>

#include "base/Containers.h"
#include "config/WorldConstants.h"
#include "config/codes/MarriageKinds.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Growth.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/marriage/marriage/server/Marriages.h"
#include "proto/children.pb.h"
#include "proto/marriage.pb.h"
#include "tables/children_create.h"
#include "tables/children_equip_lv.h"
#include "tables/children_level.h"
#include "tables/children_quality.h"
#include "tables/children_skill_hole.h"
#include "tables/children_skill_learn.h"
#include "tables/children_upgrade_talent.h"
#include "tables/itemVO.h"
#include "tables/mapServerVO.h"

namespace devserver {
namespace {

using namespace moxproto;

constexpr int CANDIDATES = 4;
constexpr size_t MOST_NAME_BYTES = 15;
constexpr int FIRST_WEAR_POSITION = 901, LAST_WEAR_POSITION = 906;
constexpr int FIRST_SKILL_HOLES = 1;
/// Items that carry child experience in their goods record.
constexpr int64_t CHILD_EXPERIENCE_KIND = 412;
/// The candidates of the next birth, and how often they have been drawn.
constexpr const char* CANDIDATE_KEY = "children.candidates";
constexpr const char* DRAWS = "children.draws";
constexpr const char* NEXT_CHILD = "children.next";
constexpr const char* TALENT_TRIES = "children.talentTries";
constexpr const char* LEARN_TRIES = "children.learnTries";
/// Of the talent rates, in hundredths of a percent: the tries succeed in a fixed spread over them.
constexpr int64_t RATE_SCALE = 10000, RATE_STEP = 3719;

template <class Reply>
void refuseSoftly(Player& player, const char* reason) {
    Reply reply;
    reply.set_is_succ(false);
    reply.set_reason(reason);
    player.send(reply);
}

gameconfig::children_createRow childrenRules() {
    return gameconfig::children_create().atRowNumber(1);
}

/// A child's rating (评分) is what its gifts are worth: its first figures, as they count in its power, and its talent,
/// which a raise of the talent lifts.
int64_t ratingOf(const p_children& child) {
    return child.children_hp() / 10 + child.children_attack() + child.children_defence() + child.children_talent();
}

bool hasBadName(const std::string& name) {
    return name.empty() || name.size() > MOST_NAME_BYTES || name.find_first_of("<>\"") != std::string::npos;
}

}  // namespace

/// The children of the roles, kept in their marriage's record so that both messages carry them: births from four
/// candidates, names, the fighting child, giving up, and equipment between the bag and a child. The fighting child
/// walks beside its role in the world, as a monster of its sex's figure that bears its name and grade.
class Children : public Domain {
    void init() override {
        fighters_.emplace(domain<Maps>());
        fighters_->keepUp(*this, [this](Player& player) { showFighter(player); });
        on(&Children::sendInfo);
        on(&Children::openBirth);
        on(&Children::refresh);
        on(&Children::birth);
        on(&Children::openRename);
        on(&Children::rename);
        on(&Children::battle);
        on(&Children::rest);
        on(&Children::hualing);
        on(&Children::load);
        on(&Children::unload);
        on(&Children::levelUp);
        on(&Children::raiseTalent);
        on(&Children::openHole);
        on(&Children::learnSkill);
        on(&Children::forgetSkill);
        domain<ItemUse>().setEffectOf(childrenRules().desert_item(), [this](const ItemUse::Use& use) {
            return feed(use, [](const p_children& child) { return experienceOfLevel(child.children_level() + 1); });
        });
        domain<ItemUse>().setEffect(CHILD_EXPERIENCE_KIND, [this](const ItemUse::Use& use) {
            return feed(use, [&](const p_children&) { return use.goods.exp(); });
        });
    }

    // The children of a role made married are its partner's too, so the marriage comes first.
    void onCreate(Player& player) override {
        if (player.account != Marriages::MARRIED_ACCOUNT) return;
        domain<Marriages>().comeMarried(player);
        bear(player, 3, 1400, 1, "小霜");
    }

    // The ratings are worked out anew as the role comes in, so that a role saved by an earlier run has them too.
    void onEnterGame(Player& player) override {
        for (p_children& child : list(player)) child.set_score(ratingOf(child));
    }

    void onCreateVeteran(Player& player) override {
        domain<Marriages>().comeMarried(player);
        bear(player, 4, 1700, 1, "霜儿");
        bear(player, 2, 1200, 2, "雪儿");
        edit(player, list(player).Get(0).children_id(), [](p_children& child) { child.set_children_level(36); });
    }

    static google::protobuf::RepeatedPtrField<p_children>& list(Player& player) {
        return *Marriages::of(player).mutable_children_list();
    }

    static p_children* childOf(Player& player, int64_t childId) {
        return findIf(list(player), [childId](const p_children& child) { return child.children_id() == childId; });
    }

    /// Both the role and its partner have the child, under one id.
    p_children& bear(Player& player, int quality, int talent, int sex, const std::string& name) {
        p_children child;
        child.set_children_id(player.id * 100 + ++player.counters[NEXT_CHILD]);
        child.set_children_name(name);
        child.set_children_sex(sex);
        child.set_children_level(1);
        child.set_children_quality(quality);
        child.set_children_talent(talent);
        child.set_skill_hole_num(FIRST_SKILL_HOLES);
        const auto grade = gameconfig::children_quality().find(quality);
        const std::vector<int64_t> values = grade ? grade->value() : std::vector<int64_t>{};
        const auto value = [&](int index) { return index < std::ssize(values) ? values[index] : 0; };
        child.set_children_hp(value(0));
        child.set_children_attack(value(1));
        child.set_children_defence(value(2));
        child.set_children_base_hp(value(0));
        child.set_children_base_attack(value(1));
        child.set_children_base_defence(value(2));
        child.set_combat_power(value(0) / 10 + value(1) + value(2));
        child.set_score(ratingOf(child));
        // The first slot holds the skill that the tier carries from birth.
        if (const auto* first = grade ? gameconfig::childrenSkillBySkillID().find(grade->skill()) : nullptr) {
            p_children_skill& skill = *child.add_children_skill();
            skill.set_skill_type(static_cast<int>(first->team()));
            skill.set_skill_hole_id(FIRST_SKILL_HOLES);
            skill.set_skill_id(first->skill());
            skill.set_cur_level(static_cast<int>(first->level()));
        }
        if (Player* partner = domain<Marriages>().partnerOf(player)) *list(*partner).Add() = child;
        return *list(player).Add() = child;
    }

    /// Changes the child of the role and the same child of its partner.
    void edit(Player& player, int64_t childId, const std::function<void(p_children&)>& change) {
        for (Player* each : {&player, domain<Marriages>().partnerOf(player)}) {
            if (!each) continue;
            if (p_children* child = childOf(*each, childId)) {
                change(*child);
                child->set_score(ratingOf(*child));
            }
        }
    }

    /// Tells the role its marriage record and its children, which the marriage and children panels follow.
    void tellOf(Player& player) {
        domain<Marriages>().tell(player);
        sendInfo(player, {});
    }
    void tellBoth(Player& player) {
        tellOf(player);
        tellPartner(player);
    }
    /// The partner's copy of a child changes with the role's (`edit`), but only the role hears the reply: the partner
    /// is told its records, so that a panel it has open shows the child as it is now.
    void tellPartner(Player& player) {
        if (Player* partner = domain<Marriages>().partnerOf(player)) tellOf(*partner);
    }

    void sendInfo(Player& player, const m_children_info_tos&) {
        m_children_info_toc reply;
        *reply.mutable_children_list() = list(player);
        player.send(reply);
    }

    static m_children_open_birth_toc& candidates(Player& player) {
        return player.saved<m_children_open_birth_toc>(CANDIDATE_KEY);
    }

    /// Four candidates of rising grades, each draw starting one grade on.
    static void draw(Player& player) {
        auto& drawn = *candidates(player).mutable_refresh_list();
        drawn.Clear();
        const int64_t draws = player.counters[DRAWS]++;
        const int grades = static_cast<int>(gameconfig::children_quality().size());
        for (int index = 0; index < CANDIDATES; ++index) {
            const int quality = static_cast<int>((draws + index) % grades) + 1;
            const auto grade = gameconfig::children_quality().atRowNumber(quality);
            p_children_birth& candidate = *drawn.Add();
            candidate.set_id(index + 1);
            candidate.set_quality(quality);
            candidate.set_talent(grade.talent_min() + (grade.talent_max() - grade.talent_min()) * index / CANDIDATES);
            candidate.set_type("gold_unbind");
        }
    }

    void openBirth(Player& player, const m_children_open_birth_tos&) {
        if (candidates(player).refresh_list_size() == 0) draw(player);
        player.send(candidates(player));
    }

    void refresh(Player& player, const m_children_refresh_tos&) {
        const config::Amount price = childrenRules().expend();
        if (const int refused = domain<Roles>().pay(player, Roles::moneyOf(price), price.amount)) {
            m_children_refresh_toc reply;
            reply.set_err_code(refused);
            return player.send(reply);
        }
        draw(player);
        m_children_refresh_toc reply;
        *reply.mutable_refresh_list() = candidates(player).refresh_list();
        player.send(reply);
    }

    void birth(Player& player, const m_children_birth_tos& request) {
        const auto& info = Marriages::of(player);
        if (info.status() != MARRIAGE_STATUS_MARRIED)
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "已婚玩家才可生育子女");
        const int born = info.children_list_size();
        if (born >= childrenRules().number())
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "子女数量已达上限");
        // A partner married before keeps the children of that marriage, and a child beyond the most would be one
        // that the partner's panels never show.
        if (Player* partner = domain<Marriages>().partnerOf(player);
            partner && Marriages::of(*partner).children_list_size() >= childrenRules().number())
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "对方子女数量已达上限");
        const auto love = childrenRules().love();
        if (born >= std::ssize(love) || info.intimacy() < love[born])
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "爱意值不足，相亲相爱才能生育宝宝");
        auto* candidate = findIf(*candidates(player).mutable_refresh_list(),
                                 [&](const p_children_birth& each) { return each.id() == request.id(); });
        if (!candidate || candidate->status())
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "该子女已不可选择");
        if (request.sex() != 1 && request.sex() != 2)
            return refuse<m_children_birth_toc>(player, ERR_CONDITION_NOT_MET, "性别不存在");
        candidate->set_status(true);
        bear(player, candidate->quality(), candidate->talent(), request.sex(), request.sex() == 1 ? "小宝" : "小贝");
        player.send(m_children_birth_toc());
        tellBoth(player);
    }

    void openRename(Player& player, const m_children_rename_open_tos& request) {
        m_children_rename_open_toc reply;
        reply.set_val(childrenRules().rename_cost().amount);
        reply.set_times(static_cast<int32_t>(player.counters[fmt::format("children.renamed.{}", request.id())]));
        player.send(reply);
    }

    void rename(Player& player, const m_children_rename_tos& request) {
        if (!childOf(player, request.id())) return refuseSoftly<m_children_rename_toc>(player, "子女不存在");
        if (hasBadName(request.name())) return refuseSoftly<m_children_rename_toc>(player, "名字不符合要求");
        int64_t& renamed = player.counters[fmt::format("children.renamed.{}", request.id())];
        const config::Amount price = childrenRules().rename_cost();
        if (renamed > 0 && domain<Roles>().pay(player, Roles::moneyOf(price), price.amount))
            return refuseSoftly<m_children_rename_toc>(player, "钻石不足");
        ++renamed;
        edit(player, request.id(), [&](p_children& child) { child.set_children_name(request.name()); });
        m_children_rename_toc reply;
        reply.set_is_succ(true);
        player.send(reply);
        tellBoth(player);
        for (Player* each : {&player, domain<Marriages>().partnerOf(player)})
            if (each) showFighter(*each);
    }

    void battle(Player& player, const m_children_battle_tos& request) {
        if (!childOf(player, request.children_id()))
            return refuse<m_children_battle_toc>(player, ERR_CONDITION_NOT_MET, "子女不存在");
        Marriages::of(player).set_cur_battle_id(request.children_id());
        m_children_battle_toc reply;
        reply.set_cur_battle_id(request.children_id());
        player.send(reply);
        showFighter(player);
    }

    void rest(Player& player, const m_children_rest_tos&) {
        Marriages::of(player).set_cur_battle_id(0);
        player.send(m_children_rest_toc());
        fighters_->remove(player);
    }

    /// The figure of a child: the monster type of its sex in the children's rules (a boy's first); 0 for none.
    static int64_t figureOf(const p_children& child) {
        const std::vector<int64_t> figures = childrenRules().monster();
        const int index = child.children_sex() - 1;
        return index >= 0 && index < std::ssize(figures) ? figures[index] : 0;
    }

    static p_skin skinOf(const p_children& child) {
        const auto wornAt = [&child](int position) {
            const auto* worn = findIf(child.children_equips(),
                                      [position](const Goods& each) { return each.loadposition() == position; });
            return worn ? worn->typeid_() : 0;
        };
        p_skin skin;
        skin.set_skinid(CHILD_FIGURE_SKIN);
        skin.set_weapon(wornAt(CHILD_WEAPON_POSITION));
        const int64_t clothes = wornAt(CHILD_CLOTHES_POSITION);
        skin.set_clothes(clothes ? clothes : CHILD_DEFAULT_CLOTHES);
        return skin;
    }

    /// Puts the role's fighting child beside it, or changes the one there in place to its name and grade; takes it
    /// away when no child fights.
    void showFighter(Player& player) {
        const int64_t fighting = Marriages::of(player).cur_battle_id();
        const p_children* child = fighting ? childOf(player, fighting) : nullptr;
        const int64_t figure = child ? figureOf(*child) : 0;
        // Where a battle pet may go, as the pet does: it waits off the world on the other maps.
        const MapCopy* here = domain<Maps>().copyOf(player);
        const auto map = here ? gameconfig::mapServerVO().find(here->mapId) : std::nullopt;
        if (figure == 0 || !map || map->zhanshen() != 1) return fighters_->remove(player);
        const auto dress = [&](p_map_monster& monster) {
            monster.set_monster_type(MONSTER_CLASS_CHILD);
            monster.set_roleid(player.id);
            monster.set_owner_name(player.name);
            monster.set_monster_name(child->children_name());
            monster.set_children_quality(child->children_quality());
            // As the children's panels show it: a figure of the player kind of its sex, in what it wears.
            monster.set_sex(child->children_sex());
            monster.set_category(child->children_sex());
            *monster.mutable_skin() = skinOf(*child);
        };
        MapCopy* copy = nullptr;
        p_map_monster* there = fighters_->find(player, &copy);
        if (!there || copy != domain<Maps>().copyOf(player) || there->typeid_() != figure) {
            fighters_->place(player, figure, {}, dress);
            return;
        }
        dress(*there);
        copy->refreshMonster(*there);
    }

    void hualing(Player& player, const m_children_hualing_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        if (!child) return refuse<m_children_hualing_toc>(player, ERR_CONDITION_NOT_MET, "子女不存在");
        if (Marriages::of(player).cur_battle_id() == child->children_id())
            return refuse<m_children_hualing_toc>(player, ERR_CONDITION_NOT_MET, "出战的子女无法化灵");
        // The pieces are worn on the copy of the parent who put them on: the other parent's copy shows none, and giving
        // the child up from there would take the pieces with it.
        if (wearsAnything(player, child->children_id()))
            return refuse<m_children_hualing_toc>(player, ERR_CONDITION_NOT_MET, "子女有装备未脱下");
        const int64_t items = child->children_level();
        if (!domain<Bag>().add(player, childrenRules().desert_item(), items))
            return refuse<m_children_hualing_toc>(player, ERR_CONDITION_NOT_MET, "背包空间不足");
        for (Player* each : {&player, domain<Marriages>().partnerOf(player)}) {
            if (!each) continue;
            auto& children = list(*each);
            const auto gone = std::ranges::find_if(
                children, [&](const p_children& one) { return one.children_id() == request.children_id(); });
            if (gone != children.end()) children.erase(gone);
            // The partner may have sent that child to fight: it comes home.
            if (Marriages::of(*each).cur_battle_id() == request.children_id()) {
                Marriages::of(*each).set_cur_battle_id(0);
                fighters_->remove(*each);
            }
        }
        player.send(m_children_hualing_toc());
        tellBoth(player);
    }

    bool wearsAnything(Player& player, int64_t childId) {
        for (Player* each : {&player, domain<Marriages>().partnerOf(player)}) {
            const p_children* copy = each ? childOf(*each, childId) : nullptr;
            if (copy && copy->children_equips_size() > 0) return true;
        }
        return false;
    }

    void load(Player& player, const m_children_equip_load_tos& request) {
        p_children* child = childOf(player, request.children_id());
        Container bag = Bag::container(player);
        const Goods* goods = bag.find(request.equip_id());
        if (!child || !goods) return refuse<m_children_equip_load_toc>(player, ERR_CONDITION_NOT_MET, "装备不存在");
        const auto piece = gameconfig::itemVO().find(goods->typeid_());
        const int position = piece ? static_cast<int>(piece->kind()) : 0;
        if (!gameconfig::children_equip_lv().find(goods->typeid_()) || position < FIRST_WEAR_POSITION ||
            position > LAST_WEAR_POSITION)
            return refuse<m_children_equip_load_toc>(player, ERR_CONDITION_NOT_MET, "该物品不是子女装备");
        const int cell = goods->position();
        Goods worn = *bag.take(request.equip_id());
        worn.set_bind(true);
        worn.set_bagid(0);
        worn.set_loadposition(position);

        m_children_equip_load_toc reply;
        auto& equips = *child->mutable_children_equips();
        auto* old = findIf(equips, [position](const Goods& each) { return each.loadposition() == position; });
        if (old) {
            Goods back = *old;
            back.set_loadposition(0);
            back.set_bagid(1);
            *reply.mutable_unload_equip() = *bag.put(std::move(back), cell);
            *old = worn;
        } else {
            *equips.Add() = worn;
            reply.mutable_unload_equip()->set_id(request.equip_id());
            reply.mutable_unload_equip()->set_bagid(1);
        }
        *reply.mutable_new_children() = *child;
        player.send(reply);
        showFighter(player);
    }

    void unload(Player& player, const m_children_equip_unload_tos& request) {
        p_children* child = childOf(player, request.children_id());
        if (!child) return refuse<m_children_equip_unload_toc>(player, ERR_CONDITION_NOT_MET, "子女不存在");
        auto& equips = *child->mutable_children_equips();
        const auto worn =
            std::ranges::find_if(equips, [&](const Goods& each) { return each.id() == request.equip_id(); });
        if (worn == equips.end())
            return refuse<m_children_equip_unload_toc>(player, ERR_CONDITION_NOT_MET, "装备不存在");
        Container bag = Bag::container(player);
        if (bag.freeCells() <= 0)
            return refuse<m_children_equip_unload_toc>(player, ERR_CONDITION_NOT_MET, "背包空间不足");
        Goods back = *worn;
        back.set_loadposition(0);
        back.set_bagid(1);
        equips.erase(worn);
        m_children_equip_unload_toc reply;
        *reply.mutable_unload_equip() = *bag.put(std::move(back));
        *reply.mutable_new_children() = *child;
        player.send(reply);
        showFighter(player);
    }

    static int64_t experienceOfLevel(int64_t level) {
        const auto row = gameconfig::children_level().find(level);
        return row ? row->exp() : 0;
    }

    /// An experience item goes to the child that fights, or to the first when none does: each one is worth what
    /// `perItem` gives for that child.
    int feed(const ItemUse::Use& use, const std::function<int64_t(const p_children&)>& perItem) {
        auto& children = list(use.player);
        if (children.empty()) return ERR_CONDITION_NOT_MET;
        const p_children* fighter = childOf(use.player, Marriages::of(use.player).cur_battle_id());
        const p_children& child = fighter ? *fighter : children.Get(0);
        const int64_t gained = perItem(child) * use.count;
        if (gained <= 0) return ERR_GOODS_CANNOT_USE;
        edit(use.player, child.children_id(),
             [gained](p_children& each) { each.set_children_exp(each.children_exp() + gained); });
        const int64_t childId = child.children_id();
        for (Player* each : {&use.player, domain<Marriages>().partnerOf(use.player)}) {
            if (!each || !childOf(*each, childId)) continue;
            m_children_add_exp_toc push;
            *push.mutable_children() = *childOf(*each, childId);
            push.set_add_exp(each == &use.player ? gained : 0);
            each->send(push);
        }
        return 0;
    }

    /// The experience of the next level is spent on it.
    void levelUp(Player& player, const m_children_up_level_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        if (!child) return refuse<m_children_up_level_toc>(player, ERR_CONDITION_NOT_MET, "子女不存在");
        const auto next = gameconfig::children_level().find(child->children_level() + 1);
        if (!next) return refuse<m_children_up_level_toc>(player, ERR_CONDITION_NOT_MET, "子女已达最高等级");
        if (child->children_exp() < next->exp())
            return refuse<m_children_up_level_toc>(player, ERR_CONDITION_NOT_MET, "当前升级经验不足");
        edit(player, request.children_id(), [&](p_children& each) {
            each.set_children_level(each.children_level() + 1);
            each.set_children_exp(each.children_exp() - next->exp());
        });
        m_children_up_level_toc reply;
        *reply.mutable_children() = *childOf(player, request.children_id());
        player.send(reply);
        tellPartner(player);
    }

    /// One try spends the material of the talent's band; a success adds to the talent, and the aptitude follows it.
    void raiseTalent(Player& player, const m_children_add_talent_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        if (!child) return refuseSoftly<m_children_add_talent_toc>(player, "子女不存在");
        const int64_t talent = child->children_talent();
        std::optional<gameconfig::children_upgrade_talentRow> band;
        for (const auto row : gameconfig::children_upgrade_talent())
            if (row.talent_min() <= talent && talent <= row.talent_max()) band = row;
        if (!band) return refuseSoftly<m_children_add_talent_toc>(player, "已是最高悟性");
        if (!domain<Bag>().remove(player, band->item(), band->num()))
            return refuseSoftly<m_children_add_talent_toc>(player, "材料不足");
        const int64_t tries = player.counters[TALENT_TRIES]++;
        if (tries * RATE_STEP % RATE_SCALE >= band->pro())
            return refuseSoftly<m_children_add_talent_toc>(player, "提升失败");
        const int64_t raised = talent + band->add();
        edit(player, request.children_id(), [&](p_children& each) {
            each.set_children_talent(raised);
            for (const auto grade : gameconfig::children_quality())
                if (grade.talent_min() <= raised && raised <= grade.talent_max())
                    each.set_children_quality(static_cast<int>(grade.quality_lv()));
        });
        m_children_add_talent_toc reply;
        reply.set_is_succ(true);
        *reply.mutable_children() = *childOf(player, request.children_id());
        player.send(reply);
        tellPartner(player);
    }

    /// The next slot, from its level and for its diamonds. Its reply cannot refuse: a refused slot stays shut.
    void openHole(Player& player, const m_children_skill_num_add_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        const auto hole = gameconfig::children_skill_hole().find(request.skill_hole_num());
        if (!child || !hole || request.skill_hole_num() != child->skill_hole_num() + 1 ||
            child->children_level() < hole->level() || domain<Roles>().pay(player, MONEY_TYPE_GOLD, hole->cost_gold()))
            return;
        edit(player, request.children_id(),
             [&](p_children& each) { each.set_skill_hole_num(request.skill_hole_num()); });
        m_children_skill_num_add_toc reply;
        reply.set_children_id(request.children_id());
        reply.set_skill_hole_num(request.skill_hole_num());
        player.send(reply);
        tellPartner(player);
    }

    /// The book is spent; a book that skips levels may fail.
    void learnSkill(Player& player, const m_children_skill_learn_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        const Goods* book = Bag::container(player).find(request.goods_id());
        const auto* row = book ? gameconfig::childrenSkillByItemID().find(book->typeid_()) : nullptr;
        if (!child || !row) return refuseSoftly<m_children_skill_learn_toc>(player, "技能书不存在");
        if (request.skill_hole_id() < 1 || request.skill_hole_id() > child->skill_hole_num())
            return refuseSoftly<m_children_skill_learn_toc>(player, "请先开启技能孔位");
        const auto* held = findIf(child->children_skill(), [&](const p_children_skill& each) {
            return each.skill_hole_id() == request.skill_hole_id();
        });
        const int64_t current = held ? held->cur_level() : 0;
        if (row->level() <= current)
            return refuseSoftly<m_children_skill_learn_toc>(player, "当前选择的技能书等级过低，请选择更高等级的技能书");
        // The rate is the row of the levels skipped, which is not its key: a book of the next level skips none.
        std::optional<gameconfig::children_skill_learnRow> rate;
        for (const auto each : gameconfig::children_skill_learn())
            if (each.across_level() == row->level() - current - 1) rate = each;
        if (!rate) return refuseSoftly<m_children_skill_learn_toc>(player, "无法学习");
        domain<Bag>().consume(player, request.goods_id(), 1);
        if (player.counters[LEARN_TRIES]++ * RATE_STEP % RATE_SCALE >= rate->pro())
            return refuseSoftly<m_children_skill_learn_toc>(player, "学习失败，技能书已消耗");
        p_children_skill skill;
        skill.set_skill_type(static_cast<int>(row->team()));
        skill.set_skill_hole_id(request.skill_hole_id());
        skill.set_skill_id(row->skill());
        skill.set_cur_level(static_cast<int>(row->level()));
        edit(player, request.children_id(), [&](p_children& each) {
            auto& skills = *each.mutable_children_skill();
            for (int index = skills.size() - 1; index >= 0; --index)
                if (skills[index].skill_type() == skill.skill_type() ||
                    skills[index].skill_hole_id() == skill.skill_hole_id())
                    skills.DeleteSubrange(index, 1);
            *skills.Add() = skill;
        });
        m_children_skill_learn_toc reply;
        reply.set_is_succ(true);
        reply.set_children_id(request.children_id());
        *reply.mutable_update_skill() = skill;
        player.send(reply);
        tellPartner(player);
    }

    /// For the ingots of its row; the first slot's skill stays.
    void forgetSkill(Player& player, const m_children_skill_del_tos& request) {
        const p_children* child = childOf(player, request.children_id());
        const auto* held =
            child
                ? findIf(child->children_skill(),
                         [&](const p_children_skill& each) { return each.skill_hole_id() == request.skill_hole_id(); })
                : nullptr;
        if (!held || request.skill_hole_id() == 1) return;
        const auto* row = gameconfig::childrenSkillBySkillID().find(held->skill_id());
        if (domain<Roles>().pay(player, MONEY_TYPE_SILVER, row ? row->forget_silver() : 0)) return;
        m_children_skill_del_toc reply;
        reply.set_children_id(request.children_id());
        *reply.mutable_del_skill() = *held;
        edit(player, request.children_id(), [&](p_children& each) {
            auto& skills = *each.mutable_children_skill();
            for (int index = skills.size() - 1; index >= 0; --index)
                if (skills[index].skill_hole_id() == request.skill_hole_id()) skills.DeleteSubrange(index, 1);
        });
        player.send(reply);
        tellPartner(player);
    }

    /// The fighting children in the world, by the id of their role.
    std::optional<Followers> fighters_;
};

DEVSERVER_DOMAIN(Children);

}  // namespace devserver
