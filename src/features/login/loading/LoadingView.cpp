/*
 * Loads the game's data in small steps behind a progress bar, driven by one timer. Building the
 * screen queues the shared atlases and fixes how much of the bar one unit of work is worth;
 * entering starts the timer. The steps load the tables, then the features, then set the game info
 * once and work through the preload queue, which additional() may lengthen until a step finds it
 * empty. From there the same timer member runs a closing count to 100, and the login controller is
 * told that loading is done.
 */
#include "features/login/loading/LoadingView.h"

#include "base/Random.h"
#include "engine/TextureCache.h"
#include "features/login/LoginController.h"
#include "features/login/LoginEvents.h"
#include "game/animation/Appearance.h"
#include "game/role/RoleModel.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneModule.h"
#include "game/scene/elements/ElementData.h"
#include "platform/Files.h"
#include "proto/login.send.h"
#include "runtime/FeatureList.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/buffVO.h"
#include "tables/elementpos.h"
#include "tables/errorCode.h"
#include "tables/guideVO.h"
#include "tables/icons.h"
#include "tables/itemVO.h"
#include "tables/levelAttr.h"
#include "tables/levelVO.h"
#include "tables/mapClientVO.h"
#include "tables/map_title.h"
#include "tables/mission.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/skillVO.h"
#include "tables/tips.h"
#include "tables/titleVO.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ProgressBar.h"

namespace {

// Calls a table's accessor and drops the result. The wrapper gives accessors of different return
// types one signature, so that they fit into one array.
template <auto table>
void load() {
    table();
}

constexpr std::array CORE_TABLES{
    load<gameconfig::elementpos>, load<gameconfig::guideVO>,     load<gameconfig::npcBaseVo>, load<gameconfig::buffVO>,
    load<gameconfig::levelAttr>,  load<gameconfig::mapClientVO>, load<gameconfig::errorCode>, load<gameconfig::titleVO>,
    load<gameconfig::skillVO>,    load<gameconfig::itemVO>,      load<gameconfig::mission>,   load<gameconfig::icons>,
    load<gameconfig::map_title>,  load<gameconfig::levelVO>,     load<gameconfig::monsterVO>,
};
constexpr std::array CORE_ATLASES{"expression", "stretch", "common",          "mainui",
                                  "chat",       "hurts",   "goodsBackground", "guideAni"};
// onExit() removes these from the texture cache, so a picture that other screens still need does
// not belong here.
constexpr std::array LOADING_VIEW_OWN_TEXTURES{"platform/loading.jpg", "other/loginProBj.png", "other/loginProImg.png",
                                               "other/circle.png"};
/// Shown over its backdrop, and the login's own: in use while the login stands.
constexpr char LOGO[] = "platform/loginLogo.png";

constexpr int LOADS_PER_FRAME = 7;
/// Room on the bar for the sheets that are not known yet, and for the extra unit of each frame.
constexpr int SPARE_UNITS = 40;
// The label stops at this percentage until countToHundred() takes over.
constexpr int LOADING_CAP = 95;
constexpr double CLOSING_COUNT_INTERVAL = 0.2;
constexpr double TIP_INTERVAL = 5;
constexpr int NPC_PRELOAD_DISTANCE = 25;
constexpr float KNOB_MARGIN = 40;

}  // namespace

std::vector<std::string> LoadingView::picturesShown() {
    std::vector<std::string> pictures{std::begin(LOADING_VIEW_OWN_TEXTURES), std::end(LOADING_VIEW_OWN_TEXTURES)};
    pictures.emplace_back(LOGO);
    return pictures;
}

void LoadingView::build() {
    // Either flag hides the bar and the percentage, but only the first also empties the info text.
    // The bar is built in both cases because update_progress() looks it up by name.
    const bool review = dataGlobal().isShenHeFu();
    const bool iosReview = gameGlobal().G_isIosAuditPackage;
    setText("info", review ? "" : "资源加载中，请稍后...");
    auto& bar = place("bar", ui::newProgress({.bar = "other/loginProImg.png", .track = "other/loginProBj.png"}));
    place(bar, "knob", ui::newSpr("other/circle.png"));
    update_progress(0, LOADING_CAP);
    setShown({"bar", "percent"}, !review && !iosReview);
    if (iosReview) setText("waiting", "登录中，请稍候");

    // This must come before the sum below, which counts the queued atlases. With 15 tables, 8
    // atlases, 40 spare units and, say, 37 features there are 100 units, each worth 1 percent.
    for (const char* atlas : CORE_ATLASES) preloadList_.push_back({.plist = fmt::format("allPlist/{}.plist", atlas)});
    const size_t units = CORE_TABLES.size() + FeatureList::getInstance().size() + preloadList_.size() + SPARE_UNITS;
    progressUnit_ = 100.0 / static_cast<double>(units);
}

void LoadingView::onEnter() {
    send::m_step_record_write_tos(STEP_RECORD_LOADING);
    listen<EventType::STOP_GAME>([this] { timer_.stop(); });
    if (!dataGlobal().isShenHeFu()) {
        showRandomTip();
        every(TIP_INTERVAL, &LoadingView::showRandomTip);
    }
    // A game that was entered before goes straight to its start: no step timer runs, and nothing
    // is loaded again.
    if (SceneModule::alreadyEnterGame()) return LoginController::getInstance().startGame();
    timer_ = every(0, &LoadingView::step);
}

void LoadingView::onExit() {
    // Each of these objects may already be gone when the screen closes, so each is checked on its
    // own.
    if (auto* game = GameGlobal::existing()) game->loaded = true;
    if (auto* data = DataGlobal::existing()) data->beforeLoadingView = false;
    if (auto* textures = TextureCache::existing()) {
        for (const char* texture : LOADING_VIEW_OWN_TEXTURES) textures->removeTextureForKey(texture);
        // The login has let go of its logo before the loading screen ends, which was its last user: no screen of the
        // world shows it again, and the cache would hold it for as long as the world stands.
        textures->removeTextureForKey(LOGO);
        // Nor does it show what the screens before it kept for a reopening: the login's backdrop, their atlases.
        textures->letGoOfKept();
    }
}

void LoadingView::step() {
    NetManager::getInstance().requestHeartBeat();
    // As long as tables or features came in during this frame, the later stages wait.
    if (const int units = loadStep()) return advance(units);

    // The flag lets this block run once, although steps keep passing here while the queue empties.
    if (!std::exchange(gameInfoSet_, true)) {
        FeatureList::getInstance().init();
        LoginController::getInstance().setGameInfo();
    }
    if (!preloadList_.empty()) return preloadNext();
    preloadDone_ = true;
    // The count replaces the timer that calls step(), so finishLoading() is not reached a second
    // time.
    countToHundred();
    LoginController::getInstance().finishLoading();
}

// Tables and features never share a frame: the 15 tables take frames of 7, 7 and 1, and the
// features begin in the fourth. The extra unit keeps 0 free as the sign that nothing is left, so
// those three frames return 8, 8 and 2.
int LoadingView::loadStep() {
    int loaded = 0;
    if (tablesLoaded_ < CORE_TABLES.size()) {
        for (; loaded < LOADS_PER_FRAME && tablesLoaded_ < CORE_TABLES.size(); ++loaded) CORE_TABLES[tablesLoaded_++]();
    } else {
        while (loaded < LOADS_PER_FRAME && FeatureList::getInstance().loadNext()) ++loaded;
    }
    return loaded == 0 ? 0 : loaded + 1;
}

void LoadingView::preloadNext() {
    // Entries with nothing to load, such as the sheet of a second NPC of the same look, take no frame of their own.
    while (!preloadList_.empty()) {
        const auto entry = std::move(preloadList_.front());
        preloadList_.pop_front();
        // Skipped entries count as progress too, since each had its unit in the queue.
        advance(1);
        const bool isSheet = !entry.key.empty();
        if (!Files::getInstance().exists(entry.plist) || (isSheet && AnimationManager::hasResource(entry.key)))
            continue;
        // A sheet is registered under its key only if its plist was added; an atlas has no key and
        // needs no registration.
        if (ui::addPlist(entry.plist) && isSheet)
            AnimationManager::manulRegister(entry.key, entry.texture, entry.plist);
        return;
    }
}

// Appends to the back of the queue, so the atlases from build() still come first. The same sheet
// may be queued twice; preloadNext() drops the second when its turn comes.
void LoadingView::additional(const moxproto::p_role_detail& role) {
    if (preloadDone_) return;
    for (auto& sheet : AnimationManager::preload_something(role.base().sex(), skinOf(role.attr().skin()))) {
        preloadList_.push_back(std::move(sheet));
    }
    const Cell standing{role.pos().pos().tx(), role.pos().pos().ty()};
    for (auto placed : gameconfig::elementpos()) {
        if (placed.mapid() != role.pos().map_id()) continue;
        const auto npc = gameconfig::npcBaseVo().find(placed.id());
        const Cell cell{static_cast<int>(placed.tx()), static_cast<int>(placed.ty())};
        // A placement without an NPC row is passed over. The limit itself is excluded: an NPC at
        // distance 24 is preloaded, one at 25 is not.
        if (!npc || getGridDistance(standing, cell) >= NPC_PRELOAD_DISTANCE) continue;
        auto sheet = AnimationManager::sheetFiles(AnimationManager::TYPE_NPC, npc->skin(), 0);
        if (dataGlobal().isDownloaded(sheet.texture)) preloadList_.push_back(std::move(sheet));
    }
}

// Starts from 95 whatever the real progress was, and shows 96 to 100 in five ticks, about one
// second in all. As it reuses the step timer's member, STOP_GAME halts this count as well.
void LoadingView::countToHundred() {
    timer_.stop();
    timer_ = every(CLOSING_COUNT_INTERVAL, [this, percent = LOADING_CAP]() mutable {
        update_progress(++percent, 100);
        if (percent == 100) timer_.stop();
    });
}

void LoadingView::advance(int units) {
    progress_ += progressUnit_ * units;
    update_progress(progress_, LOADING_CAP);
}

// The cap holds for the label only: at 97.4 with a cap of 95 the bar gets 97.4 and the label reads
// 95%. The knob follows the bar's own percentage between two margins, so on a bar 480 wide it
// stands at 40 + 0.5 * 400 = 240 for 50 percent.
void LoadingView::update_progress(double percent, int cap) {
    auto& bar = get<ProgressBar>("bar");
    bar.setPercentage(percent);
    get("knob").setPositionX(KNOB_MARGIN + bar.getPercentage() / 100 * (bar.getWidth() - 2 * KNOB_MARGIN));
    setText("percent", fmt::format("{}%", std::min(static_cast<int>(percent), cap)));
}

// If the drawn number has no row, the text that stands is kept.
void LoadingView::showRandomTip() {
    const auto& tips = gameconfig::tips();
    if (const auto tip = tips.find(Random::between(1, tips.allcount()))) setText("info", tip->s_tips());
}
