/*
 * Lets a developer override the platform and edition of the login, and log in again with a stored
 * account. The choices are written straight into the global state, and the platform's label is
 * also stored for the next start. Both choosers share `openPicker`, which hands the selected
 * channel to a callback. The account buttons work through the `LoginView` that owns the login
 * steps, while `rememberAccount` keeps the history they are built from.
 */
#include "features/login/account/LoginToolView.h"

#include <pugixml.hpp>

#include "features/login/account/LoginView.h"
#include "platform/formats/Documents.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"
#include "runtime/util/UserKeys.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr size_t HISTORY_SIZE = 10;
constexpr char CHANNEL_KEY[] = "lastChannelName";
constexpr char APP_STORE_NUMBER[] = "500026";
constexpr Size ACCOUNT_BUTTON{190, 40};

std::string historyKey(size_t number) {
    return fmt::format("name_{}", number);
}

/// Oldest first.
std::vector<std::string> storedAccounts() {
    std::vector<std::string> accounts;
    for (size_t number = 1; number <= HISTORY_SIZE; ++number)
        accounts.push_back(GameUtil::getUserKey(historyKey(number)));
    // Unused slots read as empty strings, because `rememberAccount` pads the history with them.
    std::erase(accounts, "");
    return accounts;
}

}  // namespace

// In a debug build the channel's name does not count, only a debug platform or Windows; in other
// builds only these three channels have the tool.
bool LoginToolView::isWanted() {
    if (gameGlobal().isDebug) return dataGlobal().isdebugPlatform() || gameGlobal().isWindows;
    return isOneOf(dataGlobal().gamePlatForm, {"debugiosany", "all", "windows"});
}

void LoginToolView::rememberAccount(const std::string& account) {
    auto accounts = storedAccounts();
    // The old entry goes first, so that a known account moves to the end without pushing another
    // out. With a to j stored, remembering c keeps all ten and ends in c; remembering k drops a,
    // the oldest.
    std::erase(accounts, account);
    if (accounts.size() == HISTORY_SIZE) accounts.erase(accounts.begin());
    accounts.push_back(account);
    // Padded to the full ten so that the loop rewrites every slot; otherwise a shorter history
    // could leave old names in the later ones.
    accounts.resize(HISTORY_SIZE);
    for (size_t index = 0; index < HISTORY_SIZE; ++index) GameUtil::setUserKey(historyKey(index + 1), accounts[index]);
}

void LoginToolView::build() {
    initChannelInfor();
    addEditionPicker();
    initOldAccount();
}

std::vector<LoginToolView::Channel> LoginToolView::loadChannels(std::string_view file) {
    std::vector<Channel> channels;
    pugi::xml_document document;
    // A file that cannot be loaded gives an empty list, and the picker then has no rows.
    if (!documents::loadXml(file, document)) return channels;
    for (const auto node : document.child("root").children()) {
        // The attribute `name` becomes the id and `ch` the label, in the order of the fields of
        // `Channel`.
        channels.push_back({node.attribute("name").value(), node.attribute("ch").value()});
    }
    return channels;
}

void LoginToolView::initChannelInfor() {
    const auto channels = loadChannels("config/platname.xml");
    const std::string stored = GameUtil::getUserKey(CHANNEL_KEY);
    // The stored value is a label, not an id; with nothing stored, the channel with the id `debug`
    // is taken. A stored label that is no longer listed is still displayed, but the platform is
    // then left as it was.
    const auto* chosen = findIf(channels, [&](const Channel& channel) {
        return stored.empty() ? channel.id == "debug" : channel.label == stored;
    });
    if (chosen) dataGlobal().setManulSelectPlatform(chosen->id);
    setText("channel", chosen ? chosen->label : stored);

    const auto pick = [this](const Channel& channel) {
        dataGlobal().setManulSelectPlatform(channel.id);
        GameUtil::setUserKey(CHANNEL_KEY, channel.label);
        setText("channel", channel.label);
    };
    place("channelBtn", ui::newBlueButton("选择平台", [this, channels, pick] { openPicker(channels, pick); }));
}

void LoginToolView::addEditionPicker() {
    const auto addButton = [this](const char* caption, const std::vector<Channel>& channels, const Pick& pick) {
        // Captured by value, since the button outlives this call and the caller's list.
        place("editionBtn", ui::newBlueButton(caption, [=, this] { openPicker(channels, pick); }));
    };
    if (dataGlobal().gamePlatForm == "debugiosany") {
        addButton("苹果渠道", loadChannels("config/ioschannels.xml"), [this](const Channel& channel) {
            // The entry with the App Store's number selects `iosappstore` and no channel number;
            // any other selects `iosany` and passes its id on as the number.
            const bool official = channel.id == APP_STORE_NUMBER;
            dataGlobal().gamePlatForm = official ? "iosappstore" : "iosany";
            Version::getInstance().ChannelNumber = official ? Version::NO_CHANNEL : channel.id;
            setText("edition", channel.label);
        });
    } else if (dataGlobal().gamePlatForm == "all") {
        const auto pick = [this](const Channel& channel) {
            dataGlobal().gamePlatForm = channel.id;
            setText("edition", channel.label);
        };
        addButton("安卓渠道",
                  {{"marevo_zzib_qiongque", "zzib穹阙"},
                   {"all", "developer"},
                   {"marevo_qq_qiongque", "腾讯穹阙"},
                   {"doravo_qq_hekt", "doravo_qq_hekt"}},
                  pick);
        // Applied at once, so the edition does not stay `all` after the build unless the developer
        // picks that entry again.
        pick({"marevo_qq_qiongque", "android-QQ"});
    }
}

void LoginToolView::initOldAccount() {
    auto& column = place("accounts", ui::newColumn(4));
    for (const std::string& account : storedAccounts()) {
        column
            .addItem(
                ui::newButton({.pictures = ui::newGreen3Button.pictures(), .caption = account, .size = ACCOUNT_BUTTON}))
            .onClick([this, account] {
                // The name must be set before `logIn`, which reads it from the screen.
                // `Consent::Waived` passes the agreement gate, but the server checks still apply.
                screen_.exeView(account);
                screen_.logIn(LoginView::Consent::Waived);
            });
    }
}

void LoginToolView::openPicker(const std::vector<Channel>& channels, Pick pick) {
    auto& picker = place("pickerBox", ui::newNoThroughLayer({.outclose = true, .layout = "LoginToolView.picker"}));
    const auto fill = [](TableCell& row, const Channel& channel) { row.setText("label", channel.label); };
    auto& list = picker.place("list", ui::newList<Channel>({.cell = "LoginToolView.row"}, fill));
    list.show(channels);
    // The picker is removed last, as the list that holds this callback, and `pick` with it, sits
    // inside it.
    list.onSelect([&picker, pick = std::move(pick)](const Channel& channel) {
        pick(channel);
        picker.removeFromParent();
    });
}
