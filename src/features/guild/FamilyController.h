#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/guild/family/FamilyRecords.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_family_self_toc;
class m_family_rename_toc;
}  // namespace moxproto

class FamilyListView;
class FamilyView;
class FamilyShopView;
class FamilyRenameView;
class FamilyDepotView;
class FamilyExchangeView;

/// The guild: opens the guild list or the own guild's panel, turns the panels' requests into messages, and writes the
/// server's guild messages into `FamilyModel`.
class FamilyController : public Controller<FamilyController> {
public:
    void init();

    static void m_family_list_tos(int page);
    static void m_family_invite_tos(const std::string& role_name);
    static void m_family_agree_tos(int64_t family_id);
    static void m_family_refuse_tos(int64_t family_id);
    static void m_family_advert_tos();
    static void m_family_rename_tos(const std::string& family_name);
    static void m_fmldepot_destroy_all_tos(const std::vector<int64_t>& item_id_list);
    // For the missions, post rewards, skills, sacrifice and tokens, whose panels call them.
    static void m_family_mission_info_tos();
    static void m_family_mission_fetch_tos(int64_t id);
    static void m_family_job_reward_info_tos();
    static void m_family_job_reward_fetch_tos(int64_t id);
    static void m_family_skill_list_tos();
    static void m_family_skill_upgrade_tos(int64_t id);
    static void m_family_consume_info_tos();
    static void m_family_consume_pay_tos(int64_t kind);
    static void m_family_consume_reward_tos(int64_t id);
    static void m_equip_token_level_up_tos(int32_t type);
    /// Whether the decree panel may open: the role is in a guild and wears both tokens. Says why not in a tip.
    static bool mayOpenDecree();
    /// Asks for the own guild's record only to refresh what is shown; its reply opens no panel.
    void refreshFamily();
    /// The depot page, filled by a request for the depot's contents.
    void openDepot();
    /// The trade of contribution for ingots, above the panels.
    void openExchange() { exchange_.open(); }

private:
    /// Wires the depot, shop, missions, skills, sacrifice, tokens and buff (FamilyServices.cpp).
    void initServices();
    void openCloseFamilyView(const OpenCloseRequest& request);
    void openCloseFamilyShopView(const OpenCloseRequest& request);
    void requestFamilySelf(std::optional<int> index);
    void gameEnterHandler();
    void m_family_self_toc(const moxproto::m_family_self_toc& reply);
    void m_family_rename_toc(const moxproto::m_family_rename_toc& reply);
    void joined(const FamilyRecord& family);

    PanelOpener<FamilyListView> list_;
    PanelOpener<FamilyView> panel_;
    PanelOpener<FamilyShopView> shop_;
    PanelOpener<FamilyRenameView> rename_;
    PanelOpener<FamilyDepotView> depot_;
    PanelOpener<FamilyExchangeView> exchange_;
    std::optional<int> tab_ = 1;
    /// The own guild's record asked for on entering the world fills the model and opens nothing.
    bool quiet_ = false;
};
