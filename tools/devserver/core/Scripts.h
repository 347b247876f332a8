#pragma once

#include <map>
#include <string>

#include "base/Signal.h"
#include "devserver/core/Player.h"

namespace devserver {

class Server;

/// Answers requests from the files of scripts/ and the server.txtpb of each feature folder, whose form
/// docs/devserver.md describes.
class Scripts {
public:
    explicit Scripts(Server& server);

    /// Follows the first rule that fits the request; false when none does.
    bool answer(Player& player, const Message& request);
    /// Follows every rule that says `on_enter`.
    void greet(Player& player);
    /// Follows the rules of that `name`: for a test or the gallery to bring on what a real server would push.
    /// Throws when there is none.
    void play(Player& player, const std::string& name);

    /// Adds a script, or replaces the one of that file name.
    void add(const std::string& fileName, std::string text) { texts_[fileName] = std::move(text); }
    /// Throws, naming file and line, when a script is malformed.
    void checkAll() const;

    /// A rule's `give`: an item list as the tables write it.
    Signal<Player&, const std::string&> gave;

private:
    class Rule;

    /// Visits the rules open to `player` in the scripts that mention `word`, until `visit` returns true.
    bool findRule(const Player& player, const std::string& word, const std::function<bool(const Rule&)>& visit) const;
    void follow(const Rule& rule, Player& player, const Message* request);

    Server& server_;
    std::map<std::string, std::string> texts_;
};

}  // namespace devserver
