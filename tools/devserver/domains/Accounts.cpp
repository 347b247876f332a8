/*
 * Turns a login request into a role in the client's hands. Both kinds of login, once accepted, go
 * through `admit`, which names the account on the session, lists its role if it has one, and
 * passes that role to `handOver`. An account without a role waits there until `addRole` makes one
 * and joins the same path. `roleChoice` builds the message that carries the role and notes in
 * `countedFrom_` which day count the client was given, so that `handAgainIfMoved` can tell when it
 * is out of date.
 */
#include "devserver/domains/Accounts.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "base/Random.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "devserver/domains/Roles.h"
#include "platform/Files.h"
#include "proto/system.pb.h"
#include "tables/birth.h"
#include "tables/cfg_gen_name.h"

namespace devserver {
namespace {

constexpr int SERVER_ID = 1;
/// The birthplaces are the same on every channel.
constexpr char DEFAULT_AGENT[] = "default";
constexpr size_t MAX_NAME_LENGTH = 7;
constexpr int VETERAN_GRADE = 6;
constexpr int VETERAN_CHECK_INS = 3;
constexpr int SOUTH = 4;

constexpr size_t TOKEN_BYTES = 32;

constexpr int ERR_SYSTEM = 1;
constexpr int ERR_AUTH_QRCODE_EXPIRED = 3003;
constexpr int ERR_SYSTEM_LOGIN_ELSEWHERE = 10002;
/// Marks a review server and leaves its other settings at their plainest.
constexpr char REVIEW_SERVER_SETTINGS[] = "1;0;0;;0";

enum NamePart { FAMILY_NAME = 1, MALE_NAME = 2, FEMALE_NAME = 3 };

std::string randomNamePart(NamePart part) {
    std::vector<std::string> choices;
    for (const auto row : gameconfig::cfg_gen_name()) {
        if (row.type() == part) choices.emplace_back(row.first_name());
    }
    return Random::pick(choices);
}

// Answers a login with an error and no role, but leaves the connection open, so the client may try
// again on it.
void refuse(Session& session, int code, const std::string& reason) {
    moxproto::m_role_auth_toc reply;
    reply.set_err_code(code);
    reply.set_reason(reason);
    session.send(reply);
}

void describe(Player& player, const Accounts::NewRole& wanted) {
    moxproto::p_role_detail& role = Roles::of(player);
    moxproto::p_role_base& base = *role.mutable_base();
    base.set_role_id(player.id);
    base.set_role_name(player.name);
    base.set_account_name(player.account);
    base.set_server_id(SERVER_ID);
    base.set_sex(wanted.sex);

    moxproto::p_role_attr& attr = *role.mutable_attr();
    attr.set_role_id(player.id);
    attr.set_category(wanted.category);
    attr.set_level(1);
    attr.set_month_vip_level(0);

    const config::Tuple birthplace = Random::pick(gameconfig::birth().at(DEFAULT_AGENT).birth_pos_list());
    role.mutable_pos()->set_map_id(birthplace.at(0));
    moxproto::p_pos& cell = *role.mutable_pos()->mutable_pos();
    cell.set_tx(static_cast<int>(birthplace.at(1)));
    cell.set_ty(static_cast<int>(birthplace.at(2)));
    cell.set_dir(SOUTH);
}

std::string newToken() {
    std::string bytes(TOKEN_BYTES, '\0');
    // `RAND_bytes` reports success by 1 alone, so any other result throws instead of yielding a
    // token. The 32 bytes become 64 hex characters, the length that `loginToken` expects of a
    // stored one.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes for the login token");
    }
    return text::toHex(bytes);
}

bool sameSecret(const std::string& given, const std::string& secret) {
    // The lengths have to match first, because `CRYPTO_memcmp` reads the same number of bytes from
    // both; its time does not depend on where they differ.
    return given.size() == secret.size() && CRYPTO_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

}  // namespace

void Accounts::init() {
    on(&Accounts::authenticate);
    on(&Accounts::authenticateByCode);
    on(&Accounts::suggestName);
    on(&Accounts::addRole);
}

void Accounts::onLogout(Player& player) {
    Roles::of(player).mutable_ext()->set_last_offline_time(now());
    countedFrom_.erase(player.id);
}

void Accounts::addClientOptions(std::vector<std::string>& options) const {
    // `loginToken` is called for its side effect: it sees to it that the file holds a key before
    // the file's name goes to a client. Without a data folder there is no file, and no option is
    // added.
    if (loginToken(); !tokenFile().empty()) options.insert(options.end(), {"--login-token-file", tokenFile()});
}

std::filesystem::path Accounts::tokenFile() const {
    const auto& folder = server().options().dataFolder;
    return folder.empty() ? folder : folder / "login-token";
}

// A stored key is kept across runs if it has 64 characters once trimmed; a missing one, or one of
// another length, is replaced and written back. Without a data folder the key lives in
// `loginToken_` alone, for as long as this object does.
const std::string& Accounts::loginToken() const {
    if (!loginToken_.empty()) return loginToken_;
    const std::string stored =
        tokenFile().empty() ? "" : std::string(text::trim(files::read(tokenFile()).value_or("")));
    loginToken_ = stored.size() == 2 * TOKEN_BYTES ? stored : newToken();
    if (stored != loginToken_ && !tokenFile().empty()) files::write(tokenFile(), loginToken_, files::Access::OwnerOnly);
    return loginToken_;
}

moxproto::m_role_auth_tos Accounts::loginRequest(const std::string& account) const {
    moxproto::m_role_auth_tos request;
    request.set_account_name(account);
    request.set_key(loginToken());
    return request;
}

Player& Accounts::create(const std::string& account, const NewRole& role) {
    return server().createPlayer(account, role.name, [&](Player& player) { describe(player, role); });
}

Player& Accounts::veteran() {
    if (Player* known = server().findPlayerByAccount(VETERAN)) return *known;
    Player& player = create(VETERAN, {.name = "霜原老将"});
    // First, so that every domain finds the level that its gifts must suit.
    Roles::of(player).mutable_attr()->set_grade(VETERAN_GRADE);
    domain<Roles>().setLevel(player, Roles::VETERAN_LEVEL);
    server().makeVeteran(player);
    // Some days of the check-in cycle signed, so that its panel shows stamps.
    player.counters["checkIn.days"] = VETERAN_CHECK_INS;
    // What the domains dressed it in counts in its strength from the start, as after any later change.
    auto& roles = domain<Roles>();
    roles.refresh(player);
    // Has to follow `refresh`, since the maxima passed here are read from the strength that it
    // brings up to date.
    roles.restore(player, Roles::of(player).fight().max_hp(), Roles::of(player).fight().max_mp());
    return player;
}

void Accounts::authenticate(Session& session, const moxproto::m_role_auth_tos& request) {
    // Anyone on the machine may open a connection; only a client that the login service started holds the key.
    if (!sameSecret(request.key(), loginToken())) return refuse(session, ERR_SYSTEM, "登录验证失败，请重新登录");
    admit(session, request.account_name());
}

void Accounts::authenticateByCode(Session& session, const moxproto::m_qr_code_auth_tos& request) {
    session.send(moxproto::m_qr_code_auth_toc());
    const bool expired = request.token_expire_time() != 0 && request.token_expire_time() < now();
    if (expired || request.token().empty()) return refuse(session, ERR_AUTH_QRCODE_EXPIRED, "二维码已过期，请重新扫码");
    admit(session, request.account_name());
}

void Accounts::admit(Session& session, const std::string& account) {
    if (account.empty()) return refuse(session, ERR_SYSTEM, "账号不能为空");
    // Kept even when the account has no role yet: `whyRefused` later takes an empty account for a
    // client that has not logged in.
    session.account = account;
    Player* player = account == VETERAN ? &veteran() : server().findPlayerByAccount(account);

    moxproto::m_role_auth_toc reply;
    reply.set_agent_name(server().options().agent);
    if (server().options().review) reply.set_reason(REVIEW_SERVER_SETTINGS);
    if (player) {
        const moxproto::p_role_detail& role = Roles::of(*player);
        moxproto::p_role_info& info = *reply.add_role_infos();
        info.set_role_id(player->id);
        info.set_role_name(player->name);
        info.set_sex(role.base().sex());
        info.set_category(role.attr().category());
        info.set_level(role.attr().level());
    }
    session.send(reply);
    if (player) handOver(session, *player);
}

void Accounts::handOver(Session& session, Player& player) {
    // The notice has to go out before `logIn`, which closes the older session: a closing session
    // drops whatever is sent to it. A second login on the same session gets no notice.
    if (player.session && player.session != &session) {
        moxproto::m_system_error_toc notice;
        notice.set_error_no(ERR_SYSTEM_LOGIN_ELSEWHERE);
        notice.set_error_info("您的账号已在别处登录");
        player.send(notice);
    }
    server().logIn(session, player);
    session.send(roleChoice(player));
}

void Accounts::handAgainIfMoved(Player& player) {
    const auto handed = countedFrom_.find(player.id);
    // Does nothing for a role without a client, or for one not handed over since its last logout.
    // `roleChoice` records the new count, so calling this again without a further move sends
    // nothing.
    if (!player.session || handed == countedFrom_.end() || handed->second == server().calendar().countedFrom()) return;
    player.send(roleChoice(player));
}

moxproto::m_role_chose_toc Accounts::roleChoice(Player& player) {
    moxproto::m_role_chose_toc message;
    message.set_succ(true);
    message.set_server_id(SERVER_ID);
    message.set_server_time(now());
    // A merged server's clients count its days from the merge, as its merge events' days and gates by day do.
    message.set_opened_time(server().calendar().countedFrom());
    countedFrom_[player.id] = message.opened_time();
    // Listeners run before the role is copied in, so what they change in the role itself reaches
    // the client too; `role_details` filled in by them would be replaced.
    handingOver.emit(player, message);
    *message.mutable_role_details() = Roles::of(player);
    return message;
}

void Accounts::suggestName(Session& session, const moxproto::m_role_gen_name_tos& request) {
    moxproto::m_role_gen_name_toc reply;
    const std::string family = randomNamePart(FAMILY_NAME);
    // Every value other than `SEX_FEMALE` gets a male name. Whether the name is taken is not
    // looked at until `addRole`.
    reply.set_name(family + randomNamePart(request.sex() == SEX_FEMALE ? FEMALE_NAME : MALE_NAME));
    session.send(reply);
}

// Returns the first reason that applies, as text for the player, or an empty string when the role
// may be made, which `addRole` takes as success.
std::string Accounts::whyRefused(const Session& session, const moxproto::m_role_add_tos& request) const {
    const std::string& name = request.role_name();
    if (session.account.empty()) return "请先登录";
    if (server().findPlayerByAccount(session.account)) return "该账号已有角色";
    if (text::trim(name).empty()) return "角色名不能为空";
    // Counted in characters, not bytes: seven Chinese characters pass, although they take 21 bytes
    // in UTF-8.
    if (utf8::length(name) > MAX_NAME_LENGTH) return "角色名过长";
    if (server().findPlayerByName(name)) return "角色名已被使用";
    if (request.category() < 1 || request.category() > CATEGORY_COUNT) return "没有这个职业";
    if (request.sex() != SEX_MALE && request.sex() != SEX_FEMALE) return "请选择性别";
    return {};
}

void Accounts::addRole(Session& session, const moxproto::m_role_add_tos& request) {
    moxproto::m_role_add_toc reply;
    reply.set_reason(whyRefused(session, request));
    reply.set_succ(reply.reason().empty());
    session.send(reply);
    if (!reply.succ()) return;
    Player& player = create(session.account, {request.role_name(), request.category(), request.sex()});
    // Raised before the handover, so what listeners change in the role is already in the message
    // that `roleChoice` builds.
    roleAdded.emit(player);
    handOver(session, player);
}

DEVSERVER_DOMAIN(Accounts);

}  // namespace devserver
