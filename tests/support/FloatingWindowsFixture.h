#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/ActIconConstant.h"
#include "config/Table.h"
#include "devserver/domains/Bag.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/welfare/quickUse/QuickUseViews.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "proto/gift_level.pb.h"
#include "proto/goods.pb.h"
#include "proto/main_ui.pb.h"
#include "runtime/screen/LayerManager.h"
#include "support/WorldTest.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/windows/PanelOpener.h"

namespace floatingWindows {

using namespace moxproto;

inline constexpr int WIDTHS[] = {1280, 960, 1600};
inline constexpr int64_t BLADE_ID = 9001, BLADE = 1011001, PLAIN_NPC = 7, UNSTACKED_ITEM = 510101;
/// A mount's advancement pill, which the quick-buy dialog sells.
inline constexpr int64_t PILL_GOODS = 1003001;

struct Shown {
    std::string name;
    Rect box;
};

/// The veteran at level 120 with every icon on, so that the floors of icons are as full as they come, and the
/// mail, the full bag, the experience bead and the war god waiting on the push strip.
class FloatingWindows : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.level = 120});
        switchIcons(ActIconConstant::CDKEY);
        while (domain<devserver::Bag>().add(player(), UNSTACKED_ITEM)) {
        }
        for (const int type : {PUSH_TYPE_MAIL, PUSH_TYPE_EXP_BEAD})
            MainUIModel::getInstance().addPush({.type = type, .callback = [] {}});
        config::substitute(gameconfig::npcBaseVo, "id,name,content,npcNAIdStr\n7,路人,你好,0\n");
        settle();
    }

    static Node& screen() { return *MainUIController::getMainUIView(); }
    /// The pushes that the set-up leaves off, so that every push waits on the strip.
    static void addEveryPush() {
        for (const int type : {PUSH_TYPE_GODWAR_FIELD, PUSH_TYPE_SKY_REDPACKET, PUSH_TYPE_MEDICINE,
                               PUSH_TYPE_TEAM_SUMMON, PUSH_TYPE_FAMILY_SUMMON, PUSH_TYPE_COMPOSE, PUSH_TYPE_REBATE})
            MainUIModel::getInstance().addPush({.type = type, .callback = [] {}});
    }
    /// The switches of the first `count` icons.
    static m_icon_list_toc iconsUpTo(int64_t count) {
        m_icon_list_toc icons;
        for (int64_t id = 1; id <= count; ++id) icons.add_icon_list(id);
        return icons;
    }
    void switchIcons(int64_t count) { deliver(iconsUpTo(count)); }
    static void broadcast() {
        BroadcastMessage::addMsg("全服公告：世界首领已刷新", 30);
        BroadcastMessageVer::addMsg("恭喜玩家获得神装");
        advance(0.2);
    }
    static void showAt(int width) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(0.3);
    }
    void offerGift() {
        deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 50");
        advance(0.3);
    }
    void offerBlade() {
        deliver<m_goods_update_toc>(
            fmt::format("goods {{ id: {} typeid: {} num: 1 position: 60 bagid: 1 }}", BLADE_ID, BLADE));
        openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(BagModel::getInstance().getBagGoodsById(BLADE_ID));
        advance(0.3);
    }
    static const Node* panel(std::string_view name) {
        const PanelSlot* slot = PanelRegistry::find(name);
        return slot && slot->isOpen() ? slot->getNode() : nullptr;
    }

    /// Every button of the main screen but the pushes, and the chat box with its horn line.
    static std::vector<Shown> fixedParts() {
        std::vector<Shown> parts;
        const Node* pushes = screen().findByName("pushStrip");
        screen().forEachNode([&](Node& node) {
            if (!dynamic_cast<UIButton*>(&node) || !node.isShown() || isWithin(node, pushes)) return;
            parts.push_back({node.getName(), node.getWorldBox()});
        });
        const Node* chat = screen().findByName("chatBox");
        if (chat->isShown()) {
            Rect box = chat->getWorldBox();
            box.height *= 1 + 40.f / 120;  // the horn line stands on it
            parts.push_back({"chatBox", box});
        }
        return parts;
    }
    /// Each floating window that is seen: its own box, and each push's icon.
    static std::vector<Shown> floatingWindows() {
        std::vector<Shown> windows;
        for (const char* name : {"LevelRewardView", "NpcTalkView"})
            if (const Node* window = panel(name); window && window->isShown())
                windows.push_back({name, window->getWorldBox()});
        LayerManager::windowLayer().forEachNode([&](Node& node) {
            if (dynamic_cast<QuickUsePanel*>(&node) && node.isShown())
                windows.push_back({"quickUse", node.getWorldBox()});
        });
        LayerManager::alertLayer().forEachNode([&](Node& node) {
            if (node.getName() == "toast" && node.isShown()) windows.push_back({"toast", node.getWorldBox()});
        });
        // A banner's row: the box of what it shows, which clips the words that pass through it.
        for (const char* name : {"broadcastStrip", "broadcastBox"})
            if (const Node* banner = LayerManager::windowLayer().getChildByName(name); banner && banner->isShown())
                for (const Node* row : banner->getChildren()) windows.push_back({name, row->getWorldBox()});
        // Each push as it shows, with what stands on it (the full bag's pointer).
        screen().findByName("pushStrip")->forEachNode([&](Node& node) {
            if (dynamic_cast<UIButton*>(&node) && node.isShown())
                windows.push_back({node.getName(), ScreenRoom::drawnBox(node).value()});
        });
        return windows;
    }
    /// The words of the toasts that wait unseen for a place.
    static Texts waitingToasts() {
        Texts waiting;
        LayerManager::alertLayer().forEachNode([&waiting](Node& toast) {
            if (toast.getName() != "toast" || toast.isShown()) return;
            std::string words;
            toast.forEachNode([&words](Node& part) {
                if (words.empty()) words = part.getText();
            });
            waiting.push_back(words);
        });
        return waiting;
    }
    /// Advances frame by frame over that many steps of 0.05 s, checking each toast that is seen in each; whether one
    /// was.
    static bool watchToasts(int steps, const std::function<void(const Rect& toast, int step)>& check) {
        bool seen = false;
        for (int step = 0; step < steps; ++step) {
            advance(0.05);
            LayerManager::alertLayer().forEachNode([&](Node& toast) {
                if (toast.getName() != "toast" || !toast.isShown()) return;
                seen = true;
                check(toast.getWorldBox(), step);
            });
        }
        return seen;
    }
    static bool isWithin(const Node& node, const Node* part) {
        for (const Node* above = &node; above; above = above->getParent())
            if (above == part) return true;
        return false;
    }
    /// No floating window, banner or toast meets another or a part of the screen; the names of those seen.
    static std::set<std::string> expectNoOverlap(int width) {
        const auto windows = floatingWindows(), parts = fixedParts();
        std::set<std::string> seen;
        for (size_t i = 0; i < windows.size(); ++i) {
            seen.insert(windows[i].name);
            for (size_t j = i + 1; j < windows.size(); ++j)
                EXPECT_FALSE(windows[i].box.intersects(windows[j].box))
                    << width << ": " << windows[i].name << " meets " << windows[j].name;
            for (const Shown& part : parts)
                EXPECT_FALSE(windows[i].box.intersects(part.box))
                    << width << ": " << windows[i].name << " covers " << part.name;
        }
        return seen;
    }
};

}  // namespace floatingWindows
