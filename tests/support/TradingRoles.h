#pragma once

#include <utility>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "proto/deal.pb.h"

/// Two roles on the local server, each played by a peer of its own, who have agreed to trade: the seller asked and
/// the buyer accepted.
struct TradingRoles {
    TradingRoles() {
        for (auto& [player, peer] : {std::pair{&seller_, &sellerPeer_}, {&buyer_, &buyerPeer_}}) {
            server_.logIn(peer->session(), *player);
            server_.enterGame(*player);
        }
        moxproto::m_exchange_request_tos request;
        request.set_target_roleid(buyer_.id);
        sellerPeer_.send(request);
        moxproto::m_exchange_agree_tos agree;
        agree.set_src_roleid(seller_.id);
        buyerPeer_.send(agree);
    }

    devserver::Server server_;
    devserver::Player& seller_ = server_.domain<devserver::Accounts>().create("seller", {"卖家"});
    devserver::Player& buyer_ = server_.domain<devserver::Accounts>().create("buyer", {"买家"});
    devserver::LocalPeer sellerPeer_{server_}, buyerPeer_{server_};
};
