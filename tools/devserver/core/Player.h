#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace google::protobuf {
class Message;
}

namespace devserver {

class Session;
using Message = google::protobuf::Message;

/// A role as the server keeps it, online or not. Each domain stores its share here, and all of it is saved.
class Player {
public:
    Player();
    ~Player();

    /// The record of that schema type (one for each `key`), empty at first. A reply often serves as it is.
    template <class Record>
    Record& saved(const std::string& key = "") {
        return static_cast<Record&>(saved(Record::default_instance(), key));
    }

    /// Does nothing while the player is offline.
    void send(const Message& message) const;

    std::string serialize() const;
    /// Throws when the text is not what `serialize` wrote.
    static std::unique_ptr<Player> parse(const std::string& text);

    int64_t id = 0;
    std::string account;
    std::string name;
    /// Plain numbers by name, 0 at first: entries used, scores.
    std::map<std::string, int64_t> counters;
    /// What the scripts have marked with `set`.
    std::set<std::string> marks;
    /// Null while offline.
    Session* session = nullptr;

private:
    Message& saved(const Message& prototype, const std::string& key);

    /// By "type/key".
    std::map<std::string, std::unique_ptr<Message>> records_;
};

}  // namespace devserver
