#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"

namespace moxproto {
class m_activity_join_tos;
class m_common_fb_enter_tos;
class m_common_fb_quit_tos;
class m_copy_enter_tos;
class m_copy_quit_tos;
class m_exp_fb_quit_tos;
}  // namespace moxproto

namespace devserver {

struct MonsterGroup {
    int64_t typeId = 0;
    int64_t count = 1;
    Cell around;
    int64_t killed = 0;
};

using Wave = std::vector<MonsterGroup>;

/// Why a request that belongs inside an instance is refused outside one.
inline constexpr const char* NOT_IN_AN_INSTANCE = "当前不在副本中";

/// One role's stay in a private instance.
struct InstanceRun {
    enum State { Fighting, Won, Lost };

    int64_t mapId = 0;
    /// Each comes when the one before is dead. Without any, the map's placed monsters stay, return, and nobody wins.
    std::vector<Wave> waves{};
    /// The time limit; 0 for none.
    int64_t seconds = 0;

    Handle<MapCopy> copy{};
    int64_t startedAt = 0;
    /// How many waves have come.
    size_t wave = 0;
    State state = Fighting;
    bool rewarded = false;
    /// A plan may set it, to hold back the first wave.
    double untilNextWave = 0;
};

/// What is special about some instances, for `Instances::addKind`. Every member but `covers` may be empty.
struct InstanceKind {
    std::function<bool(int64_t mapId)> covers;
    /// 0 lets the role in, and is the moment to count and charge; otherwise the error code.
    std::function<int(Player&, int64_t mapId)> admit{};
    /// Changes the run as the tables gave it: one wave of the map's placements, within its `countdown`.
    std::function<void(Player&, InstanceRun&)> plan{};
    /// The client is on the map, and the first wave is there.
    std::function<void(Player&, InstanceRun&)> started{};
    std::function<void(Player&, InstanceRun&, int64_t typeId)> killed{};
    /// A wave has come onto the map after the pause before it (the first too, where the plan held it back).
    std::function<void(Player&, InstanceRun&)> waveCame{};
    /// The run has been won, or lost to the clock. A role that has lost is sent back a little later.
    std::function<void(Player&, InstanceRun&)> ended{};
};

/// Private instances: entering, monsters in waves, the time limit, the finish and the way out. A feature's domain adds
/// its own rules and messages as an InstanceKind, as CountedInstances does for the maps of everyDayFBVO.
class Instances : public Domain {
public:
    /// A map follows every kind that covers it, in the order in which they were added.
    void addKind(InstanceKind kind) { kinds_.push_back(std::move(kind)); }

    /// Starts a run, also from inside another. 0, or the error code.
    int enter(Player& player, int64_t mapId);
    /// From any map that is no field, back to where the role came from, and alive; false where it stands on a field.
    bool leave(Player& player);
    /// Null outside a run.
    InstanceRun* runOf(const Player& player);

private:
    void init() override;
    /// While a run is under way.
    bool needsTick() const override { return !runs_.empty(); }
    void tick(double seconds) override;

    void enterCopy(Player& player, const moxproto::m_copy_enter_tos& request);
    void quitCopy(Player& player, const moxproto::m_copy_quit_tos&);
    void enterCommon(Player& player, const moxproto::m_common_fb_enter_tos& request);
    void quitCommon(Player& player, const moxproto::m_common_fb_quit_tos&);
    void quitExperience(Player& player, const moxproto::m_exp_fb_quit_tos&);
    void joinActivity(Player& player, const moxproto::m_activity_join_tos& request);

    int admit(Player& player, int64_t mapId) const;
    void announceWave(Player& player, const InstanceRun& run) const;
    void spawnWave(InstanceRun& run);
    void countKill(Player& player, int64_t typeId);
    void advance(Player& player, InstanceRun& run, double seconds);
    void end(Player& player, InstanceRun& run, InstanceRun::State state);

    /// Calls that member of every kind that covers the run's map.
    template <class Member, class... Args>
    void tell(Member member, Player& player, InstanceRun& run, Args... args);

    std::vector<InstanceKind> kinds_;
    /// By role. Shared, because a kind that is being told may end the run or start the next.
    std::map<int64_t, std::shared_ptr<InstanceRun>> runs_;
};

}  // namespace devserver
