/*
 * Builds a panel of command cards from four configured lists, with a line for free text below.
 * Each card keeps one function per input, which yields that input's value when the card is run;
 * the values are joined to the word with "=" and go out through the same sender as the free line.
 * addInput() and addChoice() return the card so that calls can be chained, and the order of those
 * calls is the order of the arguments.
 */
#include "features/mainScreen/gm/CmdView.h"

#include "base/Text.h"
#include "config/fixed/CmdConfig.h"
#include "proto/gm.pb.h"
#include "proto/gm.send.h"
#include "runtime/net/ProtoManager.h"
#include "ui/basics/Stack.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/ScrollView.h"
#include "ui/windows/DropDownMenu.h"

namespace {

constexpr int SMALL_FONT = 18;

void m_gm_command_tos(const std::string& command) {
    send::m_gm_command_tos(command);
}

/// One command. It sends its word and then its inputs, in the order in which they were added.
class CommandCard : public BaseLayer {
public:
    CommandCard(std::string_view word, std::string_view label)
        : BaseLayer({.layout = "CmdView.card"}), word_(word), label_(label) {}

    CommandCard& addInput(std::string_view element, std::string value, std::string_view hint) {
        auto& box = place(element, ui::newEditBox({.text = std::move(value), .fontSize = SMALL_FONT}));
        // Holds a reference to the box, so the text is read and trimmed when the command runs, not
        // when the card is built.
        arguments_.push_back([&box] { return std::string(text::trim(box.getString())); });
        hints_.emplace_back(hint);
        setText("hint", text::join(hints_, " / "));
        return *this;
    }

    CommandCard& addChoice(std::string_view element, std::vector<CmdConfig::Choice> choices) {
        choices_ = std::move(choices);
        // Needs at least one choice. The first name is shown because chosen_ starts at 0.
        auto& button = place(element, ui::newBlue3Button(std::string(choices_.front().name)));
        button.onClick([this, &button] { offerChoices(button); });
        // Sends the index stored with the choice, which need not be its position in the list.
        arguments_.push_back([this] { return text::number(choices_.at(chosen_).index); });
        return *this;
    }

protected:
    void build() override {
        setText("label", label_);
        place("run", ui::newGreen3Button("执行", [this] { run(); }));
    }

private:
    void offerChoices(UIButton& button) {
        DropDownMenuOptions menu{.listener = guard([this, &button](int64_t entry) {
                                     // Menu entries count from 1 and choices_ from 0: the third
                                     // entry gives chosen_ 2.
                                     chosen_ = entry - 1;
                                     button.setString(std::string(choices_.at(chosen_).name));
                                 })};
        for (const auto& choice : choices_) menu.names.emplace_back(choice.name);
        ui::showDropDownMenuUnder(button, std::move(menu));
    }

    void run() const {
        std::string command = word_;
        // The word "t4_item" with the inputs "2450004" and "3" becomes "t4_item=2450004=3". An
        // empty input still adds its "=".
        for (const auto& argument : arguments_) command += "=" + argument();
        m_gm_command_tos(command);
    }

    std::string word_, label_;
    std::vector<std::function<std::string()>> arguments_;
    std::vector<std::string> hints_;
    std::vector<CmdConfig::Choice> choices_;
    size_t chosen_ = 0;
};

void addCommands(Stack& grid) {
    const auto card = [&grid](std::string_view word, std::string_view label) -> CommandCard& {
        return grid.addItem(Node::make<CommandCard>(word, label));
    };
    for (const auto& command : CmdConfig::oneParam()) {
        card(command.gm, command.lab).addInput("only", std::string(command.def), command.tips);
    }
    for (const auto& [command, choices] : CmdConfig::selectAndParam()) {
        card(command.gm, command.lab)
            .addChoice("first", choices)
            .addInput("second", std::string(command.def), command.tips);
    }
    for (const auto& command : CmdConfig::onlySelect()) {
        // The first choice's name doubles as the card's label here.
        card(command.gm, command.choices.front().name).addChoice("only", command.choices);
    }
    for (const auto& command : CmdConfig::twoParam()) {
        card(command.gm, command.name)
            .addInput("first", text::number(command.def_id), command.tips1)
            .addInput("second", text::number(command.def_num), command.tips2);
    }
}

}  // namespace

void CmdView::build() {
    setTitleTxt("命令行");
    addCommands(place("list", ui::newScrollview({.scrollBar = true})).setContent(ui::newCustomContainer(2, 4)));

    auto& line = place("line", ui::newEditBox({.placeholder = "其他命令，如 t4_item=物品ID=数量"}));
    place("runLine", ui::newGreen1Button("发 送", [&line] {
              // The line goes out as typed, without trimming; an empty one sends nothing.
              if (const std::string typed = line.getString(); !typed.empty()) m_gm_command_tos(typed);
          }));
}
