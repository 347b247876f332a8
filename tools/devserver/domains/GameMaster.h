#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/core/Domain.h"

namespace moxproto {
class m_gm_command_tos;
}

namespace devserver {

/// The game-master commands: the game's own (`t4_item=22700101=5`) and the developer's (`recharge 100`, `day 8`),
/// typed into the game's command panel or into chat after "//", or run by a test. Each domain adds those of its
/// subject in its `init`; docs/devserver.md lists them.
class GameMaster : public Domain {
public:
    /// What follows the command's word, split at spaces and at "=".
    class Arguments {
    public:
        explicit Arguments(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

        const std::string& word(size_t place) const;
        /// A whole number from 0 to `most`.
        int64_t number(size_t place, int64_t most = MOST) const;
        /// "on" or "off" (also "1" or "0").
        bool onOff(size_t place) const;
        size_t size() const { return pieces_.size(); }

    private:
        std::vector<std::string> pieces_;
    };
    /// Thrown by an action to refuse, with the reason that the client shows.
    struct Refusal {
        std::string reason;
    };
    using Action = std::function<void(Player&, const Arguments&)>;

    static constexpr int64_t MOST = 999'999'999'999;
    /// The developer's commands, for the help of the server and of ./run.
    static constexpr const char* USAGE =
        R"(Developer commands, typed into the game's command panel or into chat after "//" (in chat with "=" between
the words, as in //day=9, since the chat box drops spaces):
  recharge N       pays N yuan in, as a real player would, for 5000 diamonds each; counted today and in all
  spend N          spends N diamonds; counted today and in all
  day N            moves the clock by whole days, so that today is day N since the opening
  time HH:MM       moves the clock within today
  merge on|off     makes this a merged server, or not
  icon NAME on|off switches an activity icon (SEVENDAY_ACTIVITY, YUE_KA, ...) whatever the day
  monthcard N      grants month card N (1 to 3), 0 takes it away
  vip N            sets the VIP level
  level N          sets the role's level
  give ITEM N      puts N of the item into the bag
  guild            makes the role the leader of a guild with members
  partner          gives the role a partner to marry
The game's own commands (t4_item=ITEM=N, t4_gold=N, ...) work as well.)";
    /// Begins a chat line that is a command.
    static constexpr std::string_view CHAT_PREFIX = "//";

    /// Throws when the word is taken.
    void add(const std::string& word, Action action);
    /// Carries out "word argument…" for whoever the player is, as a test or the gallery may; empty when done, else why
    /// not. A client's request is served only to a developer.
    std::string run(Player& player, std::string_view line);
    /// Carries out a chat line that begins with `CHAT_PREFIX` and answers it as the command panel's; false for any
    /// other line.
    bool answerChat(Player& player, std::string_view line);

private:
    void init() override;
    void answer(Player& player, const moxproto::m_gm_command_tos& request);
    /// The one place that decides who may give commands from a client: the accounts that the server's options name.
    bool mayCommand(const Player& player) const;

    void addGameCommands();
    void addRoleCommands();

    std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace devserver
