#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "devserver/core/Domain.h"
#include "proto/login.pb.h"

namespace devserver {

/// Logging in and making a role. Any account name is accepted, and an account has one role.
class Accounts : public Domain {
public:
    /// Whoever logs in under this name gets a ready-made role of high level.
    static constexpr char VETERAN[] = "veteran";

    struct NewRole {
        std::string name;
        int category = 1;
        int sex = 1;
    };
    /// Makes the account's role. Its class, sex, level and place are set before any domain's `onCreate`.
    Player& create(const std::string& account, const NewRole& role);
    /// The ready-made role, made when first asked for.
    Player& veteran();

    /// What the local login service issues to the clients that it starts: the key that every login must give. It is
    /// kept in the data folder, readable by its owner alone, and reaches a client as the file's name.
    const std::string& loginToken() const;
    /// A login request for the account, with that key, as a client that the service started would send it.
    moxproto::m_role_auth_tos loginRequest(const std::string& account) const;

    /// Hands the client of a role in the game its role again, as at a login, when where the server's days count from
    /// has moved since its client was last handed it (a merge, or a clock moved across the merge's day): the client
    /// applies it at once and enters its map anew.
    void handAgainIfMoved(Player& player);

    /// A client has made this role and is about to get it. Not for the roles that `create` alone makes.
    Signal<Player&> roleAdded;
    /// Lets other domains add their share (the bags) to the message that hands a client its role.
    Signal<Player&, moxproto::m_role_chose_toc&> handingOver;

private:
    void init() override;
    void onLogout(Player& player) override;
    void addClientOptions(std::vector<std::string>& options) const override;
    std::filesystem::path tokenFile() const;

    void authenticate(Session& session, const moxproto::m_role_auth_tos& request);
    void authenticateByCode(Session& session, const moxproto::m_qr_code_auth_tos& request);
    void suggestName(Session& session, const moxproto::m_role_gen_name_tos& request);
    void addRole(Session& session, const moxproto::m_role_add_tos& request);

    void admit(Session& session, const std::string& account);
    void handOver(Session& session, Player& player);
    moxproto::m_role_chose_toc roleChoice(Player& player);
    std::string whyRefused(const Session& session, const moxproto::m_role_add_tos& request) const;

    mutable std::string loginToken_;
    /// Where the server's days counted from when each role was last handed over.
    std::map<int64_t, int64_t> countedFrom_;
};

}  // namespace devserver
