/*
 * Writes layout files into folders that the game searches, starts the game, and checks that views
 * built from them have the positions and texts written there. A file has to be written before the
 * start that should read it, so tests that change one call restartProcess and start again. Other
 * tests measure the heap to see which views are shared, copied or let go. The last ones cover
 * downloaded layouts and the watchers of data fields.
 */
#include "base/Text.h"
#include "platform/Files.h"
#include "runtime/state/GameGlobal.h"
#include "support/Heap.h"
#include "ui/WidgetTest.h"
#include "ui/layout/LayoutEditor.h"
#include "ui/windows/BaseLayer.h"

namespace {

// Positions may be given in percent of the view's size: in 400x200, the title's 50%,100%-20 is
// (200, 180). The nested row is a view of its own, Sample.row, where ok is centred at (250, 30)
// and so fills (210, 10, 80, 40). The editor test compares the saved file with this whole text, so
// its spacing counts too.
constexpr char LAYOUT[] = R"({
  "size": "400x200",
  "title": "50%,100%-20 font=30 color=red text='提 示'",
  "note": "10,20 100x0 top-left",
  "row": {
    "size": "300x60",
    "ok": "100%-50,30 80x40"
  }
}
)";

class Layouts : public WidgetTest {
protected:
    void SetUp() override {
        files::write(file(), LAYOUT);
        start();
    }
    // Each run needs the search folder added again, and before boot, so tests call this after
    // restartProcess and not boot alone.
    void start() {
        Files::getInstance().addSearchFolder(scratchFolder() / "own");
        boot();
    }
    static std::filesystem::path file() { return scratchFolder() / "own/layouts/area/Sample.json"; }

    static BaseLayer& showRow() {
        auto& row = show(ui::newView("Sample.row"));
        row.place("ok", ui::newGreen1Button("好"));
        return row;
    }
};

TEST_F(Layouts, GiveSizePositionAndLooks) {
    auto& view = show(ui::newView("Sample"));
    const auto& title = view.get<Label>("title");
    EXPECT_EQ(title.getString(), "提 示");
    EXPECT_EQ(title.getPosition(), Vec2(200, 180));
    EXPECT_EQ(title.getStyle().color, ui::color::red);
    // The note is 100 wide, so six characters wrap into two lines. Placing a label under the same
    // name then replaces them, as the list of texts shows.
    EXPECT_EQ(view.setHtml("note", "一二三四五六").getLineCount(), 2);
    view.place("note", ui::newLabel("换了"));
    EXPECT_EQ(texts(view), (Texts{"提 示", "换了"}));
    EXPECT_EQ(showRow().get("ok").getBoundingBox(), Rect(210, 10, 80, 40));
}

TEST_F(Layouts, ReportWhatIsMissingOrUnreadable) {
    ExpectedFailures failures;
    EXPECT_EQ(show(ui::newView("Sample")).setText("nowhere", "x").getPosition(), Vec2());
    ui::newView("Sample.absent");
    LayoutStore::getInstance().define("Bad", R"({"a": "10,20 lefft"})");
    for (const char* piece : {"nowhere", "Sample.absent", "lefft"}) EXPECT_TRUE(failures.mention(piece)) << piece;
}

TEST_F(Layouts, ShippedFilesAreAllReadable) {
    for (const auto& name : LayoutStore::getInstance().fileNames()) EXPECT_TRUE(LayoutUtil(name).exists()) << name;
}

// A game started afresh runs again in the same process, and each run reads the files it places by. A run used to copy
// every view of each file it read beside the process's reading, so that every view read was held twice.
TEST_F(Layouts, ARunSharesTheViewsThatTheProcessReadAndCopiesOnlyThoseItChanges) {
    // A text of its own at each call, so that the first run here is the process's first reading of it.
    static int calls = 0;
    std::string many = "{\"size\": \"" + std::to_string(100 + ++calls) + "x100\"";
    for (int view = 0; view < 100; ++view) {
        many += ",\"view" + std::to_string(view) + "\": {";
        for (int element = 0; element < 20; ++element)
            many += (element ? ",\"" : "\"") + std::to_string(element) + "\": \"10,20 30x40 top-left\"";
        many += "}";
    }
    files::write(scratchFolder() / "own/layouts/area/Many.json", many + "}");
    // Each LayoutUtil is dropped at once, so what remains on the heap is what the readings keep.
    // Asking for 19, the last element written, shows that a view was read to its end.
    const auto heldByPlacing = [] {
        LayoutStore::getInstance();  // what it lists of the folders, held alike by every run
        const size_t before = heapBytes();
        for (int view = 0; view < 100; ++view) EXPECT_TRUE(LayoutUtil("Many.view" + std::to_string(view)).has("19"));
        return heapBytes() - before;
    };
    restartProcess();
    start();
    const size_t first = heldByPlacing();
    restartProcess();
    start();
    const size_t again = heldByPlacing();
    // A run that copied the views would hold about as much as the first; sharing them must cost
    // less than a twentieth of that.
    EXPECT_LT(again, first / 20) << again << " bytes, against " << first << " the first time";

    // A view changed is this run's own, and the next run reads it from the file again.
    ViewLayout& own = LayoutStore::getInstance().editable("Sample.row");
    own.find("ok")->placement = Placement::parse("0,0");
    EXPECT_EQ(LayoutStore::getInstance().view("Sample.row").get(), &own);
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(0, 0));
    restartProcess();
    start();
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(250, 30));
}

// The layouts of every panel opened stayed for the process, so that the heap grew as long as play reached new panels.
TEST_F(Layouts, ThoseOfPanelsClosedLongAgoAreLetGoWithinABoundAndThoseHeldStay) {
    constexpr int FILES = 40;
    for (int file = 0; file < FILES; ++file) {
        std::string views = "{\"size\": \"" + std::to_string(100 + file) + "x100\"";
        for (int view = 0; view < 5; ++view) {
            views += ",\"view" + std::to_string(view) + "\": {";
            for (int element = 0; element < 20; ++element)
                views += (element ? ",\"" : "\"") + std::to_string(element) + "\": \"10,20 30x40 top-left\"";
            views += "}";
        }
        files::write(scratchFolder() / ("own/layouts/area/Panel" + std::to_string(file) + ".json"), views + "}");
    }
    restartProcess();
    start();
    // This object is what keeps the view alive; the pointer below holds nothing and serves for
    // comparison. The loop starts at file 1, so Panel0 is not asked for again until the end, when
    // the store must still give the same view.
    const LayoutUtil open("Panel0.view0");
    const ViewLayout* const held = LayoutStore::getInstance().view("Panel0.view0").get();
    const auto openEach = [] {
        for (int file = 1; file < FILES; ++file) {
            for (int view = 0; view < 5; ++view)
                EXPECT_TRUE(LayoutUtil("Panel" + std::to_string(file) + ".view" + std::to_string(view)).has("19"));
        }
    };
    // Each file takes some 35 KB, so that they would hold 1.4 MB if all stayed.
    EXPECT_TRUE(staysWithin(2 * LayoutStore::UNHELD_BOUND, openEach));
    EXPECT_EQ(LayoutStore::getInstance().view("Panel0.view0").get(), held) << "the view held is the one read at first";
    EXPECT_TRUE(open.has("19"));
}

TEST_F(Layouts, EditorMovesElementsAndRewritesOnlyTheirPositions) {
    LayoutEditor::setEditEnable(showRow(), true);
    EXPECT_EQ(LayoutEditor::current(), nullptr) << "not in a release build";

    gameGlobal().isDebug = true;
    auto& row = showRow();
    LayoutEditor::setEditEnable(row, true);
    // The drag and the key together take ok from (250, 30) to (150, 31). In the file x must stay
    // relative to the right edge, as 100%-150, and the rest of the text must be unchanged.
    drag(row.get("ok"), {-104, 0});
    stage().pressKey(Key::Up);
    tap("保存退出");
    EXPECT_EQ(files::read(file()), text::replaceAll(LAYOUT, "100%-50,30", "100%-150,31"));
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(150, 31));

    LayoutEditor::setEditEnable(row, true);
    // Taking the edited view off the screen has to end the editing too, or the editor would be
    // left with a view that is gone.
    row.removeFromParent();
    advance(0.1);
    EXPECT_EQ(LayoutEditor::current(), nullptr);
}

TEST_F(Layouts, ARunAfterAnotherReadsTheFileAsItIsNowAndNotWhatTheOtherMoved) {
    ViewLayout::Element& ok = *LayoutStore::getInstance().editable("Sample.row").find("ok");
    // These two changes stand for an unsaved move in the editor. They belong to this run's copy,
    // so after the restart both the place and the moved mark must be back as the file has them.
    ok.placement = Placement::parse("0,0");
    ok.moved = true;
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(0, 0));

    restartProcess();
    start();
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(250, 30));
    EXPECT_FALSE(LayoutStore::getInstance().view("Sample.row")->find("ok")->moved);

    files::write(file(), text::replaceAll(LAYOUT, "100%-50,30", "100%-150,31"));
    restartProcess();
    start();
    EXPECT_EQ(showRow().get("ok").getPosition(), Vec2(150, 31));

    files::write(file(), text::replaceAll(LAYOUT, "100%-50,30", "100%-150,31 lefft"));
    restartProcess();
    start();
    ExpectedFailures failures;
    showRow();
    EXPECT_TRUE(failures.mention("lefft"));
}

using InstalledLayouts = WidgetTest;

TEST_F(InstalledLayouts, OneThatADownloadAddsIsFoundBesideThemAndGoneWithIt) {
    const auto listed = [](const std::string& name) {
        // Exactly one, so a layout listed twice fails as well.
        return std::ranges::count(LayoutStore::getInstance().fileNames(), name) == 1;
    };
    boot();
    const std::vector<std::string> installed = LayoutStore::getInstance().fileNames();
    ASSERT_FALSE(installed.empty());
    EXPECT_TRUE(LayoutStore::getInstance().view(installed.front())->inFile);
    EXPECT_FALSE(listed("Downloaded"));

    const std::filesystem::path downloaded = Files::getInstance().downloadFolder() / "layouts/more/Downloaded.json";
    files::write(downloaded, LAYOUT);
    restartProcess();
    boot();
    EXPECT_TRUE(listed("Downloaded"));
    EXPECT_EQ(LayoutStore::getInstance().view("Downloaded.row")->size, Size(300, 60));
    EXPECT_TRUE(LayoutStore::getInstance().view(installed.back())->inFile);

    std::filesystem::remove(downloaded);
    restartProcess();
    boot();
    // With the download removed, the list is again what it was at first. Asking for its view still
    // gives an object, whose inFile is false, so callers test that and not for null.
    EXPECT_EQ(LayoutStore::getInstance().fileNames(), installed);
    EXPECT_FALSE(LayoutStore::getInstance().view("Downloaded.row")->inFile);
}

using Models = WidgetTest;

TEST_F(Models, WatchersHearThePresentValueAndEachChangeWhileTheyLive) {
    Field<int> level(1);
    TableField<int, std::string> names;
    auto& view = show(Node::make<BaseLayer>());
    // Watching reports the present value at once, hence level 1. Setting 2 again is silent unless
    // forced by the second argument, and removing the absent key 8 is silent too. Once the view is
    // removed, its watches end, so the 3 goes unheard.
    view.watch(level, [this](int value) { report("level")(value); });
    view.watch(names.entryChanged,
               [this](int key, TableChange kind) { report(kind == TABLE_ADD ? "add" : "remove")(key); });
    level.set(2);
    level.set(2);
    level.set(2, true);
    names.put(7, "a");
    names.remove(8);
    names.remove(7);
    view.removeFromParent();
    level.set(3);
    EXPECT_EQ(reports(), (Texts{"level 1", "level 2", "level 2", "add 7", "remove 7"}));
}

}  // namespace
