/*
 * Fills the soul artifact book: five kind tabs, each a list of cards with an info pane, and a
 * sixth tab with the collection bonus. A kind page copies its cards from the model when built;
 * selecting a card fills the pane, and an equip reply updates the copy, the list and the button.
 * Cards marked isNotLight are treated as not owned: they are grey, described at level 1 and lead
 * to the hunt instead of offering to wear them.
 */
#include "features/artifacts/horcrux/HunCeView.h"

#include "base/Text.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/itemVO.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"

namespace {

// Tabs count from 1, so 1 to 5 are kinds and 6 is the collection. The labels in build and
// TAB_KINDS must both keep this many entries, in the same order.
constexpr int KIND_TABS = 5;
constexpr float STAR_GAP = 24;

HorcruxModel& hunCeViewModel() {
    return HorcruxModel::getInstance();
}

std::string typeName(int64_t typeId) {
    const auto row = gameconfig::hunqiVO().find(typeId);
    return row ? row->name() : "";
}

void fillCard(TableCell& card, const SoulArtifactRecord& entry) {
    auto& icon = card.place("icon", std::make_unique<GoodsItem>(horcruxGoodsOf(entry)));
    card.setText("name", typeName(entry.typeid_));
    card.setText("worn", "已装备", ui::color::green);
    card.setShown({"worn"}, entry.loadposition != 0);
    // The node's own grey covers the frame and the icon.
    icon.Node::setGrey(entry.isNotLight);
    card.get<Node>("frame").setGrey(entry.isNotLight);
}

// Each star sits in the middle of its own slot of 24: five stars make a row 120 wide with
// positions 12, 36, 60, 84 and 108. A quality without stars yields an empty row of zero width.
std::unique_ptr<Node> starsOf(int64_t quality) {
    const int stars = hunCeStars(quality);
    auto row = ui::newNode({STAR_GAP * static_cast<float>(stars), STAR_GAP});
    for (int i = 0; i < stars; ++i) {
        ui::addChild(*row, ui::newSpr(fmt::format("#horcrux/star{}.png", quality)),
                     {STAR_GAP * (static_cast<float>(i) + 0.5f), STAR_GAP / 2});
    }
    return row;
}

}  // namespace

int hunCeStars(int64_t quality) {
    switch (quality) {
        case 5: return 5;
        case 6: return 7;
        case 7: return 9;
        default: return 0;
    }
}

void HunCeView::build() {
    // Runs before the tabs are placed, as the kind pages take their cards from this model.
    hunCeViewModel().initTypeHunQiInfo();
    setTitleTxt("魂 册");
    std::vector<Tab> tabs;
    const char* labels[] = {"攻\n魂", "防\n魂", "符\n魂", "徽\n魂", "足\n魂"};
    for (int i = 0; i < KIND_TABS; ++i) tabs.push_back({labels[i], ui::pageOf<HunCeKindPage>(TAB_KINDS[i])});
    tabs.push_back({"集\n齐", ui::pageOf<HunCeCollectionPage>()});
    ui::placeTabs(*this, std::move(tabs),
                  {.style = ui::SIDE_TABS, .index = 1, .onSelect = [this](int tab) {
                       setPicture("header", tab > KIND_TABS ? "#horcrux/bookCollection.png" : "#horcrux/bookKinds.png");
                   }});
}

// The order matters: the select callback and the info pane with its bar must exist before the
// first card is selected, because choose writes into them. A kind without cards selects nothing,
// and its pane stays hidden.
void HunCeKindPage::build() {
    cards_ = hunCeViewModel().getHunQiTypeTab(kind_);
    list_ = &place("cards", ui::newList<SoulArtifactRecord>({.cell = "HunCeView.card", .columns = 2}, fillCard));
    list_->onSelect([this](const SoulArtifactRecord& entry) { choose(entry); });
    auto& info = place("info", ui::newView("HunCeView.info"));
    info.place("exp", ui::newProgress({.size = {240, 20}}));
    info.setVisible(false);
    list_->show(cards_);
    if (!cards_.empty()) list_->select(1);
    listen<events::M_HUNQI_EQUIP_TOC>([this](const moxproto::m_hunqi_equip_toc& reply) { followEquip(reply); });
}

// An artifact not owned is described with no experience, its name taken from the type table
// instead of the record. Missing table rows give 0 for the top level and for the needed
// experience.
void HunCeKindPage::choose(const SoulArtifactRecord& entry) {
    chosen_ = list_->getSelectedIndex();
    const bool owned = !entry.isNotLight;
    const int level = owned ? entry.reinforce_result : 1;
    const int64_t exp = owned ? entry.exp : 0;
    const auto type = gameconfig::hunqiVO().find(entry.typeid_);
    auto& info = get<BaseLayer>("info");
    info.setVisible(true);
    info.setText("name", owned ? entry.name : typeName(entry.typeid_));
    info.setText("level", text::number(level) + "/" + text::number(type ? type->max_level() : 0));
    const auto row = HorcruxModel::getHunqiUpInfo(entry.typeid_, level);
    const int64_t needed = row ? row->exp() : 0;
    auto& bar = get<ProgressBar>("exp");
    bar.setValue(exp, needed);
    info.setText("element", owned ? HorcruxModel::elementName(entry.wuxing) : "无");
    info.setText("best", HorcruxModel::elementName(type ? type->optimal_wx() : 0));
    // For an artifact not owned the bonus is worked out on a bare record of type and level 1, so
    // nothing else on its card affects the figure.
    const SoulArtifactRecord reckoned =
        owned ? entry : SoulArtifactRecord{.typeid_ = entry.typeid_, .reinforce_result = 1};
    const ElementBonus bonus = HorcruxModel::getHunQiJiaCheng(reckoned);
    info.setText("bonus", bonus.text, bonus.color);
    info.setText("bestEffect", "+" + text::number(HorcruxModel::settings().optimal_add() - 100) + "%");
    info.setHtml("effect",
                 HtmlUtil::font(HtmlUtil::join({"魂器效果:", row ? HtmlUtil::fromDesign(row->desc()) : Markup()}),
                                "#352f1e", 20));
    // A missing item row counts as quality 0, which has no stars.
    const auto item = gameconfig::itemVO().find(entry.typeid_);
    info.place("stars", starsOf(item ? item->color() : 0));
    showWearButton(entry);
}

// Each state puts its button under the same name. The worn state and the type are copied into the
// handler, so a button keeps its action until this runs again; followEquip calls it after a reply
// to turn "穿 戴" into "卸 下" or back.
void HunCeKindPage::showWearButton(const SoulArtifactRecord& entry) {
    auto& info = get<BaseLayer>("info");
    info.setShown({"notActive"}, entry.isNotLight);
    if (entry.isNotLight) {
        info.place("wear", ui::newYellow1Button("前往猎魂", [] {
                       openPanel(EventType::OPEN_CLOSE_LIE_HUN_VIEW);
                       closePanel(EventType::OPEN_CLOSE_HUN_CE_VIEW);
                   }));
        return;
    }
    const bool worn = entry.loadposition != 0;
    const int64_t typeId = entry.typeid_;
    info.place("wear", ui::newGreen1Button(worn ? "卸 下" : "穿 戴", [worn, typeId] {
                   HorcruxController::m_hunqi_equip_tos(
                       worn ? HorcruxController::EQUIP_TAKE_OFF : HorcruxController::EQUIP_PUT_ON, typeId);
               }));
}

// Only the reply's first record is read, hence the check for an empty list. The copied card is
// replaced before the list is shown again, and the selection is then put back to chosen_.
void HunCeKindPage::followEquip(const moxproto::m_hunqi_equip_toc& reply) {
    SoulArtifactRecord* entry = nth(cards_, chosen_);
    if (!entry || reply.equip().empty()) return;
    const SoulArtifactRecord moved = SoulArtifactRecord::from(reply.equip(0));
    // Only a record of the chosen type takes its place.
    if (moved.typeid_ != entry->typeid_) return;
    *entry = moved;
    list_->show(cards_);
    list_->setItemSelected(chosen_);
    showWearButton(moved);
}

void HunCeCollectionPage::build() {
    setText("title", "集齐所有魂器，可激活以下属性:", ui::color::red);
    const auto settings = HorcruxModel::settings();
    // The maximum HP of class 1 is "hp", of the others "hp" and the class's number.
    const int category = myRole().category();
    const int64_t hp = category == 2 ? settings.hp2() : category == 3 ? settings.hp3() : settings.hp();
    auto& bonus = place("bonus", ui::newColumn(8));
    for (const auto& [caption, value] :
         std::initializer_list<std::pair<const char*, int64_t>>{{"攻击:", settings.attack()},
                                                                {"生命上限:", hp},
                                                                {"防御:", settings.defence()},
                                                                {"魔防:", settings.magic_defence()}})
        bonus.addItem(ui::newMultiLabel({{caption}, {"+" + text::number(value), ui::color::green}}, {.fontSize = 22}));
    const int64_t owned = hunCeViewModel().getHaveHunQiNum();
    const auto types = static_cast<int64_t>(gameconfig::hunqiVO().size());
    place("count",
          ui::newMultiLabel({{"魂器激活:"}, {text::number(owned) + "/" + text::number(types), ui::color::green}}));
    // With an empty type table 0 of 0 would look complete, so the activated picture also needs at
    // least one type.
    setPicture("state", owned >= types && types > 0 ? "#horcrux/activated.png" : "#horcrux/notActivated.png");
}
