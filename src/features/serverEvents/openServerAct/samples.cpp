#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"
#include "features/serverEvents/openServerAct/GoodsEffectTip.h"
#include "proto/open_server_act.pb.h"
#include "runtime/screen/LayerManager.h"
#include "ui/basics/Nodes.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/TopWindows.h"

namespace gallery {
namespace {

/// The third day of a new server, with some recharged.
void thirdDay(LocalWorld& world) {
    auto& commands = world.domain<devserver::GameMaster>();
    commands.run(world.player(), "day 3");
    commands.run(world.player(), "recharge 40");
    world.settle();
}

/// The last minutes of the opening week: its events close at midnight, and the panel with them.
void lastMinutes(LocalWorld& world) {
    auto& commands = world.domain<devserver::GameMaster>();
    commands.run(world.player(), "day 7");
    commands.run(world.player(), "time 23:58");
    commands.run(world.player(), "recharge 40");
    world.settle();
}

/// The third day while the diamond boss is out (from 19:00 to 19:30), when the cross-server contest that starts with it
/// has asked the player to come and been turned down.
void diamondBossTime(LocalWorld& world) {
    auto& commands = world.domain<devserver::GameMaster>();
    commands.run(world.player(), "day 3");
    commands.run(world.player(), "time 19:05");
    world.settle();
}

/// A mount of the second look, and a fashion piece worn by the player.
void showEffectTip(GoodsEffectRecord record) {
    ui::openOnTop(std::make_unique<GoodsEffectTip>(std::move(record))).setName("GoodsEffectTip");
}

/// The card is shown over the server-opening panel, whose atlas holds its frame: the panel's button stands in for
/// what it is opened from.
void effectTipOpener() {
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
}

/// The tip opens for a reward that was not noticed before, so each opening first takes back the notice of the one
/// before.
void showRewardTip(LocalWorld& world) {
    world.push<moxproto::m_open_server_act_fetch_toc>("");
    world.play("openServerRewardTip");
}

const GoodsEffectRecord MOUNT_PREVIEW{.showname = {"踏云麒麟", "踏云麒麟", "踏云麒麟"},
                                      .showdesc = {"<font color='#f7dba4'>骑乘后移动速度大幅提升。</font>",
                                                   "<font color='#f7dba4'>骑乘后移动速度大幅提升。</font>",
                                                   "<font color='#f7dba4'>骑乘后移动速度大幅提升。</font>"},
                                      .categoryReward1 = "1240006|1|1",
                                      .showType = GoodsEffectRecord::MOUNT,
                                      .mount = "124|6"};

const Samples openServerActSamples{
    {.name = "OpenServerActView", .prepare = thirdDay},
    {.name = "OpenServerActView.advance", .view = "OpenServerActView", .prepare = thirdDay, .request = {.type = 3}},
    {.name = "OpenServerActView.diamondBoss",
     .view = "OpenServerActView",
     .prepare = diamondBossTime,
     .request = {.type = 33},
     .then = [](LocalWorld& world) { world.tap("取 消"); }},
    {.name = "OpenServerActView.closing", .view = "OpenServerActView", .prepare = lastMinutes},
    {.name = "RechargeTips", .prepare = thirdDay},
    {.name = "RewardTips", .prepare = thirdDay, .open = showRewardTip},
    {.name = "GoodsEffectTip", .open = [](LocalWorld&) { showEffectTip(MOUNT_PREVIEW); }, .opener = effectTipOpener},
    {.name = "GoodsEffectTip.figure",
     .view = "GoodsEffectTip",
     .open =
         [](LocalWorld&) {
             GoodsEffectRecord figure = MOUNT_PREVIEW;
             figure.showType = GoodsEffectRecord::FIGURE;
             figure.cloths = "4|1230006";
             showEffectTip(figure);
         },
     .opener = effectTipOpener},
};

}  // namespace
}  // namespace gallery
