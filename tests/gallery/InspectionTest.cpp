// What the tour finds on a page's picture: pictures, guides and side panels over texts and buttons, tinted, pale and
// tagged texts, a view drawn late and goods still flying.

#include "gallery/Tour.h"

#include <gmock/gmock.h>

#include "app/Client.h"
#include "engine/Action.h"
#include "engine/Stage.h"
#include "game/animation/Effects.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ProgressBar.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelOpener.h"

namespace {

using testing::ContainsRegex;
using testing::UnorderedElementsAre;

/// A panel with pictures laid over its texts and buttons: of them only the stamp on a caption that it does not belong
/// to is a fault. A backdrop below a text, a frame around one, a red dot and a guide on their own buttons and a stamp
/// on its own card's button are laid there by design.
class PicturedView : public BasePanel {
public:
    PicturedView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newSpr("#common/goodsBj.png"), {80, 300});
        ui::addChild(*this, ui::newLabel("垫在下面"), {80, 300});
        ui::addChild(*this, ui::newLabel("选中"), {200, 300});
        ui::addChild(*this, ui::newSpr("#common/goodsBjSelected.png"), {200, 300});

        auto& claim = ui::addChild(*this, ui::newGreen1Button("领取"), {80, 180});
        ui::setRedPoint(claim, true);
        ui::pointAtRightEnd(claim, {.noBigLight = true});

        auto& card = ui::addChild(*this, ui::newNode({160, 80}), {300, 180});
        ui::addChild(card, ui::newGreen1Button("购买"), {80, 40}).setGrey(true);
        ui::addChild(card, ui::newSpr("#common/ylq.png"), {80, 40});

        ui::addChild(*this, ui::newLabel("被盖住的字"), {500, 80});
        ui::addChild(*this, ui::newSpr("#common/ylq.png"), {500, 80}).setName("stamp");
    }
};

TEST(Tour, FindsAPictureOverATextThatItDoesNotBelongToAndNoneLaidThereByDesign) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<PicturedView>()); };
    EXPECT_THAT(
        gallery::Tour({.name = "PicturedView", .beforeLogin = true, .open = open}).run(),
        testing::ElementsAre(ContainsRegex("picture stamp \"#common/ylq.png\" .* lies over text .*被盖住的字")));
}

/// Texts given their colours in two ways: a white text tinted and a coloured one given another colour are drawn as
/// they mean to be; a red text tinted green is drawn neither red nor green but a dark olive.
class TintedView : public BasePanel {
public:
    TintedView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newLabel("白字染绿", 20, ui::color::white), {150, 300}).setColor(ui::color::green);
        ui::addChild(*this, ui::newLabel("红字改绿", 20, ui::color::red), {150, 200}).setTextColor(ui::color::green);
        auto& twice = ui::addChild(*this, ui::newLabel("红字染绿", 20, ui::color::red), {150, 100});
        twice.setName("twice");
        twice.setColor(ui::color::green);
    }
};

TEST(Tour, FindsAColouredTextTintedOverItsOwnColourButNotAWhiteOneTintedOrAColouredOneRecoloured) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<TintedView>()); };
    EXPECT_THAT(gallery::Tour({.name = "TintedView", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(ContainsRegex("text twice \"红字染绿\" .* is tinted .* over its own colour")));
}

/// Texts on a pale patch: a pale grey one that melts into it, the same outlined, and a dark one.
class PaleView : public BasePanel {
public:
    PaleView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newLayer(Color::rgb(0xD8C8A8), {400, 240}), {100, 80});
        ui::addChild(*this, ui::newLabel("淡字难读", 20, Color::rgb(0xC0C0C0)), {300, 260}).setName("pale");
        ui::addChild(*this, ui::newLabel("淡字描边", 20, Color::rgb(0xC0C0C0)), {300, 200})
            .setOutline(ui::color::black);
        ui::addChild(*this, ui::newLabel("深字易读", 20, Color::rgb(0x402010)), {300, 140});
    }
};

TEST(Tour, FindsAPlainTextAsPaleAsItsBackdropButNotAnOutlinedOneOrADarkOne) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<PaleView>()); };
    EXPECT_THAT(gallery::Tour({.name = "PaleView", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(
                    ContainsRegex("text pale \"淡字难读\" .* stands out from its backdrop by 1\\.[0-9]+ only")));
}

/// A name given with markup in it, which the page rightly shows as words, and a comparison that only looks like a tag.
class TaggedView : public BasePanel {
public:
    TaggedView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newLabel("【S2霜原 <b>霜刃</b>】"), {150, 300}).setName("tagged");
        ui::addChild(*this, ui::newLabel("战力 < 10000 > 5000"), {150, 200});
    }
};

TEST(Tour, FindsATextThatShowsATagAsWordsButNotOneWithAngleBrackets) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<TaggedView>()); };
    EXPECT_THAT(gallery::Tour({.name = "TaggedView", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(ContainsRegex("text tagged .* shows markup as words")));
}

/// Numbers as a page writes them: a whole one with the zeros of a fraction, a slot of a template left unfilled, and
/// ones that are right as they stand.
class NumbersView : public BasePanel {
public:
    NumbersView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newLabel("经验加成 1.0倍"), {300, 340}).setName("zeros");
        ui::addChild(*this, ui::newLabel("今日剩余%d次"), {300, 290}).setName("slot");
        ui::addChild(*this, ui::newLabel("伤害率：12.5%  成功率 0.05  0.0MB/1006.5MB"), {300, 240});
        ui::addChild(*this, ui::newLabel("购买时间：2024-5-15 10:10:00.0"), {300, 190});
        ui::addChild(*this, ui::newLabel("版本 1.0.3  {全服} 100%掉率"), {300, 140});
    }
};

TEST(Tour, FindsAWholeNumberWithZerosAndAnUnfilledSlotButNotAFractionOrAPercent) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<NumbersView>()); };
    EXPECT_THAT(gallery::Tour({.name = "NumbersView", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("text zeros .* shows a whole number with zeros after its point"),
                                     ContainsRegex("text slot .* shows a slot of its format unfilled")));
}

/// A panel of cards with texts on them: a link that runs past its column's side is a fault; a text within its card, a
/// heading that stands on its top edge, words longer than the band that fades out under them and a count on a bar
/// half filled are not.
class CardsView : public BasePanel {
public:
    CardsView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::new9Spr("#common/smallBj.png", {240, 290}), {130, 200});
        ui::addChild(*this, ui::newLabel("神石兑换"), {230, 320}).setName("pastTheSide");
        ui::addChild(*this, ui::newLabel("卡片里的字"), {130, 200});
        ui::addChild(*this, ui::newLabel("卡片的标题"), {130, 345});
        ui::addChild(*this, ui::new9Spr("#common/smalltitlebg.png", {240, 36}), {420, 320});
        ui::addChild(*this, ui::newLabel("淡出的底条上的字"), {500, 320});
        auto& bar = ui::addChild(*this, ui::newProgress({.size = {200, 20}}), {420, 200});
        bar.setPercentage(60);
        bar.setString("1000/2000");
    }
};

TEST(Tour, FindsATextThatRunsPastTheSideOfItsCardButNotOneOnABandOrABar) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<CardsView>()); };
    EXPECT_THAT(gallery::Tour({.name = "CardsView", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(ContainsRegex("text pastTheSide .* runs past the edge of picture")));
}

/// A panel with popups of its own, each one within it and one that hangs past it: lists opened from its cards, on
/// layers that stop taps, and pickers of pictures laid over its page, which take touches by themselves.
class PopupsView : public BasePanel {
public:
    PopupsView() : BasePanel({.style = 2, .size = {600, 400}}) {
        const auto popup = [this](const char* words, Vec2 at) {
            auto layer = ui::newNoThroughLayer({.size = {200, 100}});
            ui::addChild(*layer, ui::newLabel(words), {100, 50});
            ui::addChild(*this, std::move(layer), at, anchor::CENTER, 1);
        };
        popup("里面的号码", {150, 200});
        popup("出界的号码", {600, 200});
        const auto picker = [this](const char* name, Vec2 at) {
            auto& box = ui::addChild(*this, ui::newNode({120, 120}), at, anchor::CENTER, 2);
            box.setName(name);
            box.setTouchHandler({});
            ui::addChild(box, ui::newSpr("#common/ylq.png"), {60, 60});
        };
        picker("innerPicker", {350, 200});
        picker("lowPicker", {350, 0});
    }
};

TEST(Tour, FindsAPopupOfAPanelThatHangsPastItButNotOneWithin) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<PopupsView>()); };
    EXPECT_THAT(gallery::Tour({.name = "PopupsView", .beforeLogin = true, .open = open}).run(),
                testing::UnorderedElementsAre(ContainsRegex("popup .*出界的号码.* hangs past its panel"),
                                              ContainsRegex("popup lowPicker .* hangs past its panel")));
}

/// A show on the screen that lights its first spark a while after it opens, as a layer of effects may.
class LateShowView : public BaseLayer {
public:
    LateShowView() : BaseLayer({.touches = Touches::None}) {}

protected:
    void build() override {
        setName("LateShowView");
        after(2, [this] { ui::addChild(*this, ui::newSpr("#common/ylq.png"), {100, 100}); });
    }
};

TEST(Tour, FindsAViewOfWhichNothingIsDrawnWhenItIsPictured) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { LayerManager::topLayer().addChild(std::make_unique<LateShowView>()); };
    EXPECT_THAT(gallery::Tour({.name = "LateShowView", .beforeLogin = true, .open = open}).run(),
                testing::Contains(ContainsRegex("LateShowView: nothing of it is drawn")));
    const auto later = [](gallery::LocalWorld&) { gallery::LocalWorld::advance(2.5); };
    EXPECT_THAT(gallery::Tour({.name = "LateShowView", .beforeLogin = true, .open = open, .then = later}).run(),
                testing::Not(testing::Contains(testing::HasSubstr("nothing of it is drawn"))));
}

/// Rows of buttons, the upper pointed at by a guide in its middle, as a list's first row might be: the hand hides the
/// caption that says what the tap does, and hangs over the button below and its caption; the same guide at the lower
/// button's end, with its bubble left of the button, covers nothing but that button.
class GuidedRowsView : public BasePanel {
public:
    GuidedRowsView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::newYellow3Button("旁边"), {300, 250}).setName("beside");
        auto& upper = ui::addChild(*this, ui::newYellow3Button("申请"), {300, 300});
        upper.setName("upper");
        ui::addCentered(upper, ui::newGuideTip({.noBigLight = true}));
        auto& lower = ui::addChild(*this, ui::newYellow3Button("加入"), {300, 100});
        ui::pointAtRightEnd(lower, {.dir = 5, .bubbleOffset = ui::bubbleLeftOf(lower), .say = "点击加入"});
    }
};

TEST(Tour, FindsAGuideOverTheCaptionOfItsButtonOrOverTheNextButtonButNotAtTheButtonsEnd) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<GuidedRowsView>()); };
    EXPECT_THAT(gallery::Tour({.name = "GuidedRowsView", .beforeLogin = true, .open = open}).run(),
                testing::UnorderedElementsAre(ContainsRegex("guidegesture.png.* lies over text upper .*申请"),
                                              ContainsRegex("guidegesture.png.* lies over button beside"),
                                              ContainsRegex("guidegesture.png.* lies over text beside")));
}

/// A guide at a button's end, in the panel beside the button rather than in it: the button drawn before it lies under
/// the hand, which is sound; a button and a stamp drawn after guides, over their hands' spots, hide the hands.
class BuriedGuideView : public BasePanel {
public:
    BuriedGuideView() : BasePanel({.style = 2, .size = {600, 400}}) {
        auto& first = ui::addChild(*this, ui::newYellow3Button("领取"), {200, 300});
        ui::addChild(*this, ui::newGuideTip({.noBigLight = true}),
                     convertToNodeSpace(first.convertToWorldSpace(ui::rightEndSpot(first))));
        ui::addChild(*this, ui::newGuideTip({.noBigLight = true}), {400, 120});
        ui::addChild(*this, ui::newYellow3Button("后来"), {420, 110}).setName("later");
        ui::addChild(*this, ui::newGuideTip({.noBigLight = true}), {100, 120});
        ui::addChild(*this, ui::newSpr("#common/ylq.png"), {100, 120}).setName("stamp");
    }
};

TEST(Tour, FindsAGuideDrawnUnderAButtonThatIsDrawnAfterIt) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<BuriedGuideView>()); };
    const auto findings = gallery::Tour({.name = "BuriedGuideView", .beforeLogin = true, .open = open}).run();
    EXPECT_THAT(findings, testing::Contains(ContainsRegex("guidegesture.png.* lies under button later")));
    EXPECT_THAT(findings, testing::Contains(ContainsRegex("guidegesture.png.* lies under picture stamp")));
    EXPECT_THAT(findings, testing::Each(ContainsRegex("lies under (button later|text later|picture stamp)")));
}

class FlightView : public BasePanel {
public:
    FlightView() : BasePanel({.style = 2, .size = {600, 400}}) {}
};

/// Goods given before the page is pictured, still on their way into the bag over the panel, and others not yet seen.
TEST(Tour, FindsAnItemStillFlyingIntoTheBagOverThePage) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) {
        PanelManager::pushView(std::make_unique<FlightView>());
        for (const int opacity : {255, 0}) {
            auto& flight =
                ui::addChild(LayerManager::topLayer(), ui::newNode({60, 60}), VisibleRect::center(), anchor::CENTER);
            flight.setName("gainedGoods");
            flight.setOpacity(opacity);
            flight.runAction(act::sequence(act::delay(30), act::removeSelf()));
        }
    };
    EXPECT_THAT(gallery::Tour({.name = "FlightView", .beforeLogin = true, .open = open}).run(),
                testing::Contains(ContainsRegex("FlightView: an item gained before the picture still flies")).Times(1));
}

/// A map's information panel wider than the room that the screen leaves it at its left edge.
class WideSidePanel : public FbBaseView {
public:
    WideSidePanel() : FbBaseView({.size = {320, 200}}) {}

protected:
    void build() override {}
};

TEST(Tour, FindsASidePanelOverAButtonOfTheScreenAndNotOneBesideIt) {
    Client::getInstance().boot();
    Node& screen = LayerManager::uiLayer();
    ui::addChild(screen, ui::newGreen1Button("压住"), {330, 400}).setName("covered");
    ui::addChild(screen, ui::newGreen1Button("旁边"), {500, 400}).setName("clear");
    PanelOpener<WideSidePanel> side;
    side.define(FbBaseView::rules());
    const auto open = [&side](gallery::LocalWorld&) { side.open(); };
    EXPECT_THAT(gallery::Tour({.name = "WideSidePanel", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(ContainsRegex("side panel lies over the screen's button covered")));
}

/// A card at the screen's right edge beside the main screen's parts, as the opening events' recharge tip: one that
/// its opener draws at their scale, and one that sets its size back afterwards.
class ScaledEdgeCard : public BaseLayer {
public:
    ScaledEdgeCard() : BaseLayer({.size = {300, 340}, .touches = Touches::Inside}) {}

protected:
    void build() override { ui::addChild(*this, ui::newLabel("再充值即可获得"), {150, 300}); }
};

class FullSizeEdgeCard : public ScaledEdgeCard {};

TEST(Tour, FindsACardBesideTheMainScreenKeptAtFullSizeOnANarrowerScreenButNotOneAtItsScale) {
    Stage::getInstance().setPixelSize(960, 720);
    Client::getInstance().boot();
    ASSERT_LT(VisibleRect::hudScale(), 1);
    const PanelRules atTheRightEdge{.layer = LayerManager::uiLayer, .screenAnchor = anchor::RIGHT};
    PanelOpener<FullSizeEdgeCard> fullSize;
    fullSize.define(atTheRightEdge);
    PanelOpener<ScaledEdgeCard> scaled;
    scaled.define(atTheRightEdge);
    const auto keptAtFullSize = [&fullSize](gallery::LocalWorld&) {
        fullSize.open();
        if (FullSizeEdgeCard* shown = fullSize.get()) shown->setScale(1);
    };
    const auto atTheirScale = [&scaled](gallery::LocalWorld&) { scaled.open(); };
    EXPECT_THAT(gallery::Tour({.name = "FullSizeEdgeCard", .beforeLogin = true, .open = keptAtFullSize}).run(),
                testing::ElementsAre(ContainsRegex("drawn at 1.00 beside the main screen's parts, .* at 0.75")));
    EXPECT_THAT(gallery::Tour({.name = "ScaledEdgeCard", .beforeLogin = true, .open = atTheirScale}).run(),
                testing::IsEmpty());
}

/// An information panel with captions: two whose values show nothing, one over the lines below it and one with its
/// value.
class CaptionedSidePanel : public FbBaseView {
public:
    CaptionedSidePanel() : FbBaseView({.size = {320, 260}}) {}

protected:
    void build() override {
        ui::addChild(*this, ui::newLabel("剩余时间："), {50, 200}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel("我的积分："), {50, 170}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel(""), {170, 170}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel("当前："), {50, 140}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel("魔族神龙"), {130, 140}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel("击杀要点："), {50, 110}, anchor::LEFT);
        ui::addChild(*this, ui::newLabel("1、先清小怪"), {50, 80}, anchor::LEFT);
    }
};

TEST(Tour, FindsACaptionOfASidePanelWhoseValueShowsNothingButNotAHeadingOverItsLines) {
    Client::getInstance().boot();
    PanelOpener<CaptionedSidePanel> side;
    side.define(FbBaseView::rules());
    const auto open = [&side](gallery::LocalWorld&) { side.open(); };
    EXPECT_THAT(gallery::Tour({.name = "CaptionedSidePanel", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("shows nothing after text .*剩余时间："),
                                     ContainsRegex("shows nothing after text .*我的积分：")));
}

/// A bubble whose tail points down, drawn upside down, so that its tail points up: the text under what is drawn of
/// its body is hidden, the one beside its tail is not, though the bubble the right way up would hide that one and
/// not the other.
class UpsideDownBubbleView : public BasePanel {
public:
    UpsideDownBubbleView() : BasePanel({.style = 2, .size = {600, 400}}) {
        constexpr Vec2 AT{300, 200};  // the bubble spans 205-395 by 150-250, its tail 30 high and 20 wide
        ui::addChild(*this, ui::newLabel("压在身下"), AT + Vec2{40, -37});
        ui::addChild(*this, ui::newLabel("尾巴旁边"), AT + Vec2{40, 37});
        ui::addChild(*this, ui::newSpr("#common/guidetalkdown.png"), AT).setFlippedY(true);
    }
};

TEST(Tour, ReadsAPictureDrawnUpsideDownTheWayItIsDrawn) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<UpsideDownBubbleView>()); };
    EXPECT_THAT(gallery::Tour({.name = "UpsideDownBubbleView", .beforeLogin = true, .open = open}).run(),
                testing::ElementsAre(ContainsRegex("guidetalkdown.png.* lies over text .*压在身下")));
}

}  // namespace
