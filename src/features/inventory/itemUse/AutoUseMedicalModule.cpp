/*
 * Watches life and mana and asks for a medicine when either falls below a percentage from the
 * player's settings. The first GAME_ENTER starts a one-second timer and a watch on the settings,
 * which hands each Gauge its rules. A Gauge checks on every tick, and also when the bag's count of
 * a ruled item changes, then sends REQUEST_USE_GOODS, so that the use itself is done by whoever
 * listens to that event.
 */
#include "base/Log.h"
#include "config/InstanceMaps.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingModel.h"
#include "game/util/ContestMaps.h"
#include "runtime/Controller.h"
#include "runtime/state/GameGlobal.h"

namespace {

BagModel& autoUseMedicalModuleBag() {
    return BagModel::getInstance();
}

/// Keeps one of life and mana above the player's thresholds.
class Gauge {
public:
    using Value = int64_t (moxproto::p_role_fight::*)() const;

    Gauge(Value current, Value maximum) : current_(current), maximum_(maximum) {}

    // Runs again whenever the settings change, so the owner's life is restarted before connecting;
    // otherwise handlers of the old rules would add up. The handlers keep this, so a Gauge must
    // not be moved.
    void setRules(std::vector<AutoUseRule> rules) {
        rules_ = std::move(rules);
        watching_.restartLife();
        for (const auto& rule : rules_) {
            autoUseMedicalModuleBag()
                .getKindOfGoodsModelByTypeid(rule.typeid_)
                ->recordChanged.connect(watching_, [this](const GoodsRecord& total, const auto&, bool) {
                    // armed_ starts false, so nothing is used on a count change before the first
                    // tick.
                    if (total.num > 0 && armed_) useIfNeeded();
                });
        }
    }

    /// Disarmed meanwhile, so that a count that its own use changes starts no second one.
    void tick(double seconds) {
        elapsed_ += seconds;
        armed_ = false;
        useIfNeeded();
        armed_ = true;
    }

private:
    void useIfNeeded() {
        const auto typeId = neededMedicine();
        // passGap() comes last because it resets the elapsed time when it agrees; a dead role or a
        // missing medicine must not cost a wait.
        if (!typeId || myRole().isDead() || !passGap(*typeId)) return;
        if (const GoodsPtr medicine = autoUseMedicalModuleBag().findFirst(*typeId))
            return dispatchEvent<EventType::REQUEST_USE_GOODS>(medicine);
        gprint("可能已经有问题了 {}", *typeId);
    }

    // Takes the first rule that is both undercut and covered by the bag, trying the rule's own
    // item before the pack.
    std::optional<int64_t> neededMedicine() const {
        const auto& fight = myRole().fight();
        const double maximum = static_cast<double>((fight.*maximum_)());
        if (maximum <= 0 || contains(MAPS_WITHOUT_AUTO_MEDICINE, gameGlobal().map.mapId) || GameUtil::inKuaFu1V1Map())
            return std::nullopt;
        for (const auto& rule : rules_) {
            // Multiplying avoids a division: with 30 percent of 2000, a value of 600 still passes
            // (60000 against 60000), while 599 calls for medicine.
            if (static_cast<double>((fight.*current_)()) * 100 >= static_cast<double>(rule.percent) * maximum) continue;
            for (const int64_t typeId : {rule.typeid_, ItemId::MEDICINE_PACK}) {
                if (autoUseMedicalModuleBag().getAllGoodsBy410(typeId) > 0) return typeId;
            }
        }
        return std::nullopt;
    }

    /// Only the common medicine and its pack wait between two uses.
    bool passGap(int64_t typeId) {
        if (typeId != ItemId::MEDICINE && typeId != ItemId::MEDICINE_PACK) return true;
        // The player's setting wins over the item's own cooldown. With a gap of 5, ticks of one
        // second let the fifth one through. Life and mana count their time apart.
        const int64_t gap =
            SettingModel::getInstance().auto_use_gap1().value_or(GoodsModel::create(typeId)->itemConfig().useCD());
        if (elapsed_ < static_cast<double>(gap)) return false;
        elapsed_ = 0;
        return true;
    }

    Value current_, maximum_;
    std::vector<AutoUseRule> rules_;
    Owner watching_;
    double elapsed_ = 0;
    bool armed_ = false;
};

/// Drinks medicine from the bag without asking, from the first entry into the world on.
class AutoUseMedicalModule : public Controller<AutoUseMedicalModule> {
public:
    void init() { listen<EventType::GAME_ENTER>(&AutoUseMedicalModule::start); }

private:
    void start() {
        // A later entry finds the timer running and must not add a second watch.
        if (tick_.running()) return;
        tick_ = every(1, [this](double seconds) {
            life_.tick(seconds);
            mana_.tick(seconds);
        });
        ui::watch(this, SettingModel::getInstance(), [this](const SettingModel& settings) {
            life_.setRules(settings.getHpAutoUseGoodsTypeIds());
            mana_.setRules(settings.getMpAutoUseGoodsTypeIds());
        });
    }

    Gauge life_{&moxproto::p_role_fight::hp, &moxproto::p_role_fight::max_hp};
    Gauge mana_{&moxproto::p_role_fight::mp, &moxproto::p_role_fight::max_mp};
    Timer tick_;
};

}  // namespace

FEATURE_ENTRY(AutoUseMedicalModule)
