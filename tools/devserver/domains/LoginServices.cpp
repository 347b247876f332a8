#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

#include "base/Bytes.h"
#include "base/Text.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Web.h"
#include "proto/login.pb.h"

namespace devserver {
namespace {

constexpr int FIRST_CHAMPION_DAY = 10;
/// Where the champion's leader plays: every listed server is this one.
constexpr char CHAMPION_SERVER[] = "1服";
constexpr int SERVER_COUNT = 14;
constexpr int UNDER_MAINTENANCE = 11, NOT_OPEN = 14, RECOMMENDED = 13;
/// One name a server, so that no two servers in the list read alike.
constexpr std::array REALM_NAMES{"云梦", "落霞", "鸣沙", "玄冰", "风陵", "天枢", "雪岭",
                                 "霜原", "烬城", "龙渊", "青丘", "苍梧", "寒江", "赤霄"};

constexpr std::array NOTICES{
    "<font color='#ffe08a' size='26'>欢迎来到霜原烬歌</font><br/><br/>"
    "这是运行在本机的开发服务器，列表中的各个区服都通向它，角色保存在它的数据目录中。<br/><br/>"
    "<font color='#6fe06a'>如何开始</font><br/>"
    "一、输入任意英文账号，点击“进入游戏”。<br/>二、选择性别，为角色取名。<br/>三、跟随任务追踪，踏上征程。<br/><br/>"
    "账号 <font color='#ffe08a'>veteran</font> 已有一名高等级角色。",
    "<font color='#ffe08a' size='26'>钻石返利</font><br/><br/>本机服务器不提供充值，此页为示例。<br/><br/>"
    "<font color='#6fe06a'>活动内容</font><br/>一、单日充值满100钻石，次日登录返还10%。<br/>"
    "二、累计充值满1000钻石，另赠强化石。<br/>三、返利以邮件发放，请在七日内领取。",
    "",
    "<font color='#ffe08a' size='26'>共建公平的游戏环境</font><br/><br/>"
    "使用外挂或利用漏洞牟利的账号将被封禁。<br/><br/>"
    "<font color='#6fe06a'>处理办法</font><br/>一、首次查实：冻结账号七日，收回不当所得。<br/>"
    "二、再次查实：永久封禁账号。<br/>三、发现外挂或漏洞，请通过游戏内反馈告知我们。",
};

/// What the login screen asks of the web: the server list, the notices and the champion. Every listed server is this
/// one; they differ only in what the list says of them.
class LoginServices : public Domain {
    struct Listed {
        std::string name, ip, port, status, time;
    };

    void init() override {
        on(&LoginServices::ignoreStep);
        Web& web = domain<Web>();
        web.route("/newnewserverlists\\.php", [this](const WebRequest& request) {
            // Both forms are in use: iOS gets JSON here, everyone else the binary one.
            return WebReply{request.parameter("device") == "ios" ? jsonList() : binaryList()};
        });
        web.route("/notice/[^/]+\\.php", [](const WebRequest&) {
            const std::string notices = text::join({NOTICES.begin(), NOTICES.end()}, "#####");
            return WebReply{text::replaceAll(text::replaceAll(notices, "<", "&lt;"), ">", "&gt;")};
        });
        web.route("/api/get_familylol_champion\\.php", [this](const WebRequest&) {
            Player* leader = server().calendar().serverDay() >= FIRST_CHAMPION_DAY ? championLeader() : nullptr;
            if (!leader) return WebReply{nlohmann::json{{"is_show", 0}}.dump()};
            const auto& role = Roles::of(*leader);
            const nlohmann::json champion{{"is_show", 1},
                                          {"cate", role.attr().category()},
                                          {"family_name", role.base().family_name()},
                                          {"server_name", CHAMPION_SERVER},
                                          {"role_name", role.base().role_name()}};
            return WebReply{champion.dump()};
        });
    }

    /// The leader of the server's champion guild, as the guild stands in play: the one with the most members (among
    /// equals, that of the oldest role); null while no role leads a guild. A guild's id is its leader's.
    Player* championLeader() {
        std::map<int64_t, int> members;
        for (Player* each : server().players())
            if (const int64_t guild = Roles::of(*each).base().family_id()) ++members[guild];
        Player* leader = nullptr;
        int most = 0;
        for (const auto& [guild, count] : members) {
            Player* founder = server().findPlayer(guild);
            if (!founder || Roles::of(*founder).base().family_id() != guild || count <= most) continue;
            leader = founder;
            most = count;
        }
        return leader;
    }

    /// A new player's progress is only of statistical interest.
    void ignoreStep(Session&, const moxproto::m_step_record_write_tos&) {}

    static std::string nameOf(int number) {
        return fmt::format("{}服 {}", number, REALM_NAMES[(number - 1) % REALM_NAMES.size()]);
    }

    std::vector<Listed> servers() const {
        std::vector<Listed> listed;
        for (int number = 1; number <= SERVER_COUNT; ++number) {
            const char* status = number == UNDER_MAINTENANCE ? "1" : number == NOT_OPEN ? "2" : "0";
            listed.push_back({nameOf(number), "127.0.0.1", std::to_string(server().port()), status,
                              fmt::format("2024-03-{:02} 10:00:00", number)});
        }
        return listed;
    }

    std::string jsonList() const {
        nlohmann::json answer{{"default", nameOf(RECOMMENDED)}, {"weight", {{nameOf(RECOMMENDED), 100}}}};
        for (const Listed& entry : servers()) {
            answer["list"][entry.name] = {{"ip", entry.ip},
                                          {"port", entry.port},
                                          {"status", entry.status},
                                          {"time", entry.time},
                                          {"clientver", ""}};
        }
        return answer.dump();
    }

    std::string binaryList() const {
        ByteWriter answer;
        answer.u16(1).string16(nameOf(RECOMMENDED)).string16("100").string16(nameOf(RECOMMENDED));
        answer.u16(SERVER_COUNT).string16("该区服正在维护，请选择其他区服");
        for (const Listed& entry : servers()) {
            answer.string16(entry.name).string16(entry.ip).string16(entry.port).string16(entry.status);
            answer.string16(entry.time).string16("").string16("");
        }
        return answer.bytes();
    }
};

DEVSERVER_DOMAIN(LoginServices);

}  // namespace
}  // namespace devserver
