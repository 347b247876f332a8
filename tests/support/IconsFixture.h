#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Containers.h"
#include "config/ActIconConstant.h"
#include "config/WorldConstants.h"
#include "engine/Stage.h"
#include "features/mainScreen/icons/IconButton.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/widgets/FloatingWindow.h"
#include "platform/Files.h"
#include "proto/main_ui.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/activityIcons2.h"
#include "ui/basics/RedPoint.h"
#include "ui/windows/PanelOpener.h"

/// The veteran in the main city, with the main screen's activity icons as the server switches them on.
class Icons : public WorldTest {
protected:
    /// The first node of that name that can be seen.
    static Node* shown(std::string_view name) {
        return LayerManager::createLayers().findNode(
            [name](Node& node) { return node.getName() == name && node.isShown(); });
    }
    static Vec2 centreOf(std::string_view name) { return shown(name) ? shown(name)->getWorldBox().center() : Vec2(); }
    static bool glows(std::string_view key) { return shown(key) && shown(key)->getChildByName("shop_roll"); }
    static bool hasDot(std::string_view key) { return shown(key) && ui::hasRedPoint(*shown(key)); }

    void switchOn(const std::vector<int64_t>& ids) {
        moxproto::m_icon_list_toc list;
        for (const int64_t id : ids) list.add_icon_list(id);
        deliver(list);
    }
    /// The switch of every icon, from the first to the last, the gift-code icon.
    void switchOnAll() {
        std::vector<int64_t> all;
        for (int64_t id = 1; id <= ActIconConstant::CDKEY; ++id) all.push_back(id);
        switchOn(all);
    }
    std::vector<OpenCloseRequest>& openings(EventType panel) {
        auto& heard = openings_[panel];
        listenPanel(this, panel, [&heard](const OpenCloseRequest& request) { heard.push_back(request); });
        return heard;
    }

    /// The activity icons that can be seen now.
    static std::vector<std::string> iconsShown() {
        std::vector<std::string> names;
        shown("activityArea")->forEachNode([&names](Node& node) {
            if (dynamic_cast<IconButton*>(&node) && node.isShown()) names.push_back(node.getName());
        });
        return names;
    }
    /// The icons of the floating window that an icon has opened.
    static std::vector<std::string> windowIcons() {
        std::vector<std::string> names;
        if (Node* window = shown("floatingPanel")) {
            window->forEachNode([&names](Node& node) {
                if (dynamic_cast<UIButton*>(&node) && node.isShown()) names.push_back(node.getName());
            });
        }
        return names;
    }
    /// The side panels open now.
    static std::vector<PanelSlot*> openSlots() {
        std::vector<PanelSlot*> open;
        std::ranges::copy_if(PanelRegistry::all(), std::back_inserter(open), &PanelSlot::isOpen);
        return open;
    }
    /// Closes every panel, floating window and side panel but those of `kept`, and comes back to the main city.
    void closeEverything(const std::vector<PanelSlot*>& kept) {
        for (int i = 0; i < 10 && PanelManager::hasView(); ++i) Stage::getInstance().pressKey(Key::Back);
        for (PanelSlot* slot : PanelRegistry::all()) {
            if (slot->isOpen() && !contains(kept, slot)) slot->close();
        }
        ui::closeFloatingWindows();
        advance(3);
        if (gameGlobal().map.mapId != MAIN_CITY_MAP_ID) world().goTo(MAIN_CITY_MAP_ID);
    }
    /// Taps the icon and says what is wrong with the answer: that it is covered, that nothing answered, or (when the
    /// switches are the server's) that what answered says its activity has ended or not begun. Then closes what it
    /// opened.
    enum class Switches { Forced, Servers };
    std::optional<std::string> tapAndJudge(const std::string& name, Switches switches) {
        Node* icon = shown(name);
        if (!icon) return std::nullopt;
        const auto floating = [] { return LayerManager::topLayer().getChildren().size(); };
        const size_t windows = floating();
        const std::vector<PanelSlot*> slots = openSlots();
        const int64_t map = gameGlobal().map.mapId;
        const auto targets = Stage::getInstance().getTouchTargets(icon->getWorldBox().center());
        bool onTop = false;
        for (const Node* node = targets.empty() ? nullptr : targets.front(); node && !onTop; node = node->getParent())
            onTop = node == icon;
        if (!onTop) return "covered";
        requests();
        const Texts before = texts();
        tap(*icon);
        advance(1);
        std::optional<std::string> fault;
        windowOpened_ = windowIcons();
        const Texts said = toasts();
        const bool answered = !panels().empty() || !said.empty() || !windowOpened_.empty() || floating() != windows ||
                              openSlots() != slots || gameGlobal().map.mapId != map;
        if (!answered) fault = "nothing answered; it asked " + testing::PrintToString(requests());
        // What the tap brought on the screen, in a toast or in what opened. A feature outside this client says
        // "该功能暂 未开放", which is an answer.
        for (const std::string& line : switches == Switches::Forced ? Texts{} : texts()) {
            if (contains(before, line)) continue;
            for (const char* over : {"已结束", "未开始", "活动未开启", "活动尚未开启"}) {
                if (line.find(over) != std::string::npos) fault = "it says " + line;
            }
        }
        closeEverything(slots);
        return fault;
    }

    /// The icons of the floating window that the last icon judged opened.
    std::vector<std::string> windowOpened_;

private:
    std::map<EventType, std::vector<OpenCloseRequest>> openings_;
};

/// What a document of the project says, from the line that begins with `from` to the first line after it that begins
/// with `until`.
inline std::string documentPart(const char* document, std::string_view from, std::string_view until) {
    const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
    const std::string text = files::read(project / document).value();
    const size_t begin = text.find(from);
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find(until, begin + 1) - begin);
}
