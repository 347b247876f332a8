/*
 * Each box keeps what its constructor is given and makes its widgets only in build(), which puts
 * them at named places of the layout. The rules box and the countdown question are opened by the
 * two functions at the end, through openOnTop; the list of sources takes its rows from the open
 * request.
 */
#include "ui/windows/Dialogs.h"

#include "base/Text.h"
#include "runtime/Hook.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/windows/TopWindows.h"

IntroduceView::IntroduceView(std::string title, Markup markup, std::string layout)
    : BasePanel({.style = 3, .layout = std::move(layout)}), title_(std::move(title)), markup_(std::move(markup)) {}

void IntroduceView::build() {
    setTitleTxt(title_, 25);
    place("scrollview", ui::newScrollText(markup_, {.lineGap = 4}));
}

TimeDialog::TimeDialog(TimeDialogOptions options) : BasePanel({.style = 5}), options_(std::move(options)) {
    if (options_.cancel.label.empty()) options_.cancel.label = "取消";
    if (options_.confirm.label.empty()) options_.confirm.label = "确定";
}

void TimeDialog::build() {
    setTitleTxt("提 示", 25);
    setText("text", options_.msg);
    place("btn1", ui::newBlueButton(options_.cancel.label, [this] { answer(options_.cancel); }));
    place("btn2", ui::newGreen1Button(options_.confirm.label, [this] { answer(options_.confirm); }));
    // Running out takes the same path as a tap on the confirm button, so the box closes and
    // confirm.action runs.
    countDown_.lasting(static_cast<double>(options_.time),
                       {.onSecond = [this](int64_t left) { setText("text2", text::number(left)); },
                        .onEnd = [this] { answer(options_.confirm); }});
}

void TimeDialog::answer(const TimeDialogOptions::Button& button) {
    // Closed first, so that an action that fails is not tried again every second.
    close();
    callHook(button.action);
}

GuideGetItemView::GuideGetItemView(const OpenCloseRequest& request)
    : BasePanel({.style = 5}), items_(optionsOf<EventType::OPEN_CLOSE_GUIDE_GET_ITEM_VIEW>(request)) {}

void GuideGetItemView::build() {
    setTitleTxt("提 示");
    const auto createItem = [this](TableCell& row, const ItemSource& item) {
        row.setText("desc", item.desc);
        // The callback is copied into the handler, which so does not depend on the row's `item`
        // reference when the tap comes.
        row.place("go", ui::newBlueButton(item.btnName, [this, callback = item.callback] {
                      callHook(callback);
                      // The callback may itself have closed this view, hence the check.
                      if (isAlive()) close();
                  }));
    };
    place("list", ui::newList<ItemSource>({.cell = "GuideGetItemView.row"}, createItem)).show(items_);
}

IntroduceView& ui::createIntroduceView(std::string title, Markup markup, std::string layout) {
    return openOnTop(Node::make<IntroduceView>(std::move(title), std::move(markup), std::move(layout)));
}

TimeDialog* ui::createTimeDialog(TimeDialogOptions options) {
    if (options.time > 0) return &openOnTop(Node::make<TimeDialog>(std::move(options)));
    // A time of zero or less ends here: cancel is ignored, and callers must be ready for null.
    callHook(options.confirm.action);
    return nullptr;
}
