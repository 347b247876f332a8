#include "features/mainScreen/icons/ActivityIcons.h"

#include <algorithm>
#include <set>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/WorldConstants.h"
#include "config/derived/Icons.h"
#include "devserver/domains/GameMaster.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/OutsideThisClient.h"
#include "support/IconsFixture.h"
#include "tables/activityIcons2.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace iconsReachTest {

namespace {

TEST_F(Icons, EveryIconOpensItsFeatureOrSaysWhyNot) {
    switchOnAll();
    advance(0.5);
    const std::vector<std::string> names = iconsShown();
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        if (const auto fault = tapAndJudge(name, Switches::Forced)) ADD_FAILURE() << name << ": " << *fault;
    }
}

// With every switch on, the icons that say "该功能暂未开放" are exactly those of the features outside this client
// (`FEATURES_OUTSIDE_THIS_CLIENT`). An icon of a feature that is built here but wired to another panel's event would
// join them.
TEST_F(Icons, TheIconsThatSayTheyAreNotOpenAreThoseOfTheFeaturesOutsideThisClient) {
    std::set<std::string> outside;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) {
        if (feature.icon.empty()) continue;
        outside.emplace(feature.icon);
        // An icon's feature goes by the label of its row, so that the table and the documents name it as the icons'
        // table does.
        EXPECT_EQ(gameconfig::activityIconsByKey().at(std::string(feature.icon)).name(), feature.name);
    }
    const std::vector<PanelSlot*> atLogin = openSlots();
    switchOnAll();
    advance(0.5);
    std::set<std::string> notOpen;
    std::vector<std::pair<std::string, std::string>> inWindows;  // the icon that opens the window, the icon in it
    const auto judge = [&](const std::string& opener, const std::string& name) {
        closeEverything(atLogin);
        advance(5);  // the last toast has gone
        if (!opener.empty()) tap(opener);
        advance(0.3);
        ASSERT_TRUE(shown(name)) << opener << "/" << name;
        const size_t before = toasts().size();
        tap(*shown(name));
        advance(0.5);
        const Texts said = toasts();
        if (said.size() > before && said.back() == "该功能暂未开放") notOpen.insert(name);
        if (opener.empty()) {
            for (const std::string& inside : windowIcons()) inWindows.emplace_back(name, inside);
        }
    };
    for (const std::string& name : iconsShown()) judge("", name);
    ASSERT_GT(inWindows.size(), 10u);
    for (const auto& [opener, name] : inWindows) judge(opener, name);
    closeEverything(atLogin);
    EXPECT_EQ(notOpen, outside);
}

// The function menu's buttons (the strip and the grid beside the arrow) that say "该功能暂未开放" are those of the
// features outside this client too, each listed by the name on its button. Before, the titles' 称号 said so unlisted.
TEST_F(Icons, TheMenuButtonsThatSayTheyAreNotOpenAreThoseOfTheFeaturesOutsideThisClient) {
    std::set<std::string> outside;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) outside.emplace(feature.name);
    std::vector<gameconfig::funcIconsRow> rows = gameconfig::funcTopIcons();
    std::ranges::copy(MainUIModel::getBottomSystemOpenConfig(), std::back_inserter(rows));
    const std::vector<PanelSlot*> atLogin = openSlots();
    std::set<std::string> notOpen;
    for (const gameconfig::funcIconsRow& row : rows) {
        closeEverything(atLogin);
        advance(5);  // the last toast has gone
        if (!shown(row.key())) tap("menuArrow");
        advance(0.5);
        if (!shown(row.key())) continue;  // a button that the review server hides
        const size_t before = toasts().size();
        tap(*shown(row.key()));
        advance(0.5);
        const Texts said = toasts();
        if (said.size() > before && said.back() == "该功能暂未开放") notOpen.insert(row.name());
    }
    closeEverything(atLogin);
    ASSERT_FALSE(notOpen.empty()) << "the role, skill and settings buttons say so";
    for (const std::string& name : notOpen) EXPECT_TRUE(outside.contains(name)) << name << " is not listed";
}

// The table in docs/main-screen.md and the names in the README's list of what the client does not do are those of
// `FEATURES_OUTSIDE_THIS_CLIENT`, so that neither can drift from the icons that the test above taps.
TEST_F(Icons, TheDocumentsNameTheFeaturesOutsideThisClientAsTheCodeDoes) {
    std::set<std::pair<std::string, std::string>> listed;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) listed.emplace(feature.name, feature.icon);
    EXPECT_EQ(listed.size(), std::size(FEATURES_OUTSIDE_THIS_CLIENT)) << "a feature listed twice";

    std::set<std::pair<std::string, std::string>> documented;
    const std::string table = documentPart("docs/main-screen.md", "| feature | icon | what it is |", "\n\n");
    for (const std::string& line : text::split(table, "\n")) {
        const std::vector<std::string> cells = text::split(line, " | ");
        if (cells.size() != 3 || cells[0] == "| feature" || line.starts_with("| ---")) continue;
        std::string icon = cells[1];
        if (icon.size() >= 2 && icon.front() == '`' && icon.back() == '`') icon = icon.substr(1, icon.size() - 2);
        documented.emplace(cells[0].substr(2), icon);
    }
    EXPECT_EQ(documented.size(), listed.size());
    for (const auto& [name, icon] : documented) {
        EXPECT_TRUE(listed.contains({name, icon})) << name << " | " << icon << ": in docs/main-screen.md only";
    }
    for (const auto& [name, icon] : listed) {
        EXPECT_TRUE(documented.contains({name, icon})) << name << " | " << icon << ": not in docs/main-screen.md";
    }

    // Every name in parentheses that is not plain ASCII.
    const std::string readme = documentPart("README.md", "- The role, skill, settings", "\n- ");
    std::set<std::string> inReadme;
    for (size_t open = readme.find('('); open != std::string::npos; open = readme.find('(', open + 1)) {
        const std::string name = readme.substr(open + 1, readme.find(')', open) - open - 1);
        if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            inReadme.insert(name);
    }
    EXPECT_GE(inReadme.size(), 10U);
    for (const std::string& name : inReadme) {
        EXPECT_TRUE(std::ranges::any_of(FEATURES_OUTSIDE_THIS_CLIENT,
                                        [&name](const OutsideFeature& feature) { return feature.name == name; }))
            << name << " is named in the README but not listed in FEATURES_OUTSIDE_THIS_CLIENT";
    }
}

// A panel that a tap opens is one that the room ahead had planned: its slot opens on an event that something on the
// screen offered before the tap, so its atlas was decoded ahead. A slot defined without its event, opened by a
// listener of its own, is planned by no offer (the New Year panel was one), and so is a panel offered by no opener.
TEST_F(Icons, EachPanelThatAnIconOpensIsOneThatItsOfferPlanned) {
    const std::vector<PanelSlot*> atLogin = openSlots();
    switchOnAll();
    advance(0.5);
    std::string findings;
    int opened = 0;
    // Says what is wrong with the panels that the icon opens; gives the icons of the floating window that it opens.
    const auto judge = [&](const std::string& opener, const std::string& name) {
        closeEverything(atLogin);
        if (!opener.empty()) tap(opener);
        advance(0.3);
        if (!shown(name)) return std::vector<std::string>{};
        std::set<const PanelSlot*> offered;
        for (const PanelSlot* slot : PanelRegistry::all()) {
            if (slot->getEvent() && PanelsAhead::offers(*slot->getEvent())) offered.insert(slot);
        }
        const std::vector<PanelSlot*> before = openSlots();
        tap(*shown(name));
        advance(1);  // past a half second that a panel's design waits
        const std::string where = opener.empty() ? name : opener + "/" + name;
        for (const PanelSlot* slot : openSlots()) {
            if (contains(before, slot)) continue;
            ++opened;
            if (!slot->getEvent())
                findings += fmt::format("{}: {} opens on no event\n", where, slot->getName());
            else if (!offered.contains(slot))
                findings += fmt::format("{}: {} was offered by nothing\n", where, slot->getName());
        }
        return windowIcons();
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> windows;
    for (const std::string& name : iconsShown()) {
        if (auto inside = judge("", name); !inside.empty()) windows.emplace_back(name, std::move(inside));
    }
    for (const auto& [opener, inside] : windows) {
        for (const std::string& name : inside) judge(opener, name);
    }
    closeEverything(atLogin);
    EXPECT_EQ(findings, "");
    EXPECT_GT(opened, 40) << "panels opened";
}

// The switches as the local server sets them, day by day of a new and of a merged server: an icon that shows must lead
// somewhere, and not to a panel that says its activity has ended or not begun.
TEST_F(Icons, OnEveryDayOfTheFirstTwelveEachIconThatShowsOpensItsFeature) {
    auto& commands = domain<devserver::GameMaster>();
    const std::vector<PanelSlot*> atLogin = openSlots();
    std::string findings;
    int inWindows = 0;
    for (const bool merged : {false, true}) {
        // Merged on the opening day, whose days the client counts, as the server's merge events do.
        ASSERT_EQ(commands.run(player(), "day 1"), "");
        ASSERT_EQ(commands.run(player(), merged ? "merge on" : "merge off"), "");
        for (int day = 1; day <= 12; ++day) {
            ASSERT_EQ(commands.run(player(), fmt::format("day {}", day)), "");
            advance(1);
            closeEverything(atLogin);
            const auto judge = [&](const std::string& name, const std::string& where) {
                if (const auto fault = tapAndJudge(name, Switches::Servers))
                    findings += fmt::format("{} day {:>2} | {:<20} | {}\n", merged ? "merged" : "new   ", day,
                                            where + name, *fault);
            };
            // The icons of the screen, then those of the windows that some of them open, each from its window.
            std::vector<std::pair<std::string, std::vector<std::string>>> windows;
            for (const std::string& name : iconsShown()) {
                judge(name, "");
                if (!windowOpened_.empty()) windows.emplace_back(name, windowOpened_);
            }
            for (const auto& [opener, inside] : windows) {
                for (const std::string& name : inside) {
                    tap(opener);
                    advance(0.3);
                    judge(name, opener + "/");
                    ++inWindows;
                }
            }
        }
    }
    EXPECT_EQ(findings, "");
    EXPECT_GT(inWindows, 24) << "tapped in the floating windows";
}

}  // namespace

}  // namespace iconsReachTest
