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
    /// How the help of the server and of ./run, and docs/devserver.md, list a developer's command.
    struct Help {
        /// The command's word and what follows it: "day N".
        std::string form;
        /// What it does: "moves the clock by whole days, …".
        std::string meaning;
    };

    static constexpr int64_t MOST = 999'999'999'999;
    /// Begins a chat line that is a command.
    static constexpr std::string_view CHAT_PREFIX = "//";

    /// A developer's command, whose word begins its form; the help lists it. Throws when the word is taken.
    void add(Help help, Action action);
    /// The developer's commands, in the order in which they were added.
    const std::vector<Help>& helps() const { return helps_; }
    /// Their help, for the server's `--help`.
    std::string usage() const;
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

    /// One of the game's own commands, which the help leaves to the game's documents.
    void addOwn(const std::string& word, Action action);
    void addGameCommands();
    void addRoleCommands();

    std::map<std::string, Action, std::less<>> actions_;
    std::vector<Help> helps_;
};

}  // namespace devserver
