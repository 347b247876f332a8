#pragma once

#include <string>

#include "proto/marriage.pb.h"
#include "runtime/events/EventArgs.h"

/// The received-proposal popup: opened with the proposal to show, closed with `isClear` once one is accepted, which
/// drops every other that waits.
struct ReceivedProposal {
    moxproto::p_marriage_propose record;
    bool isClear = false;
};

/// The flower popup, to whom; the kind of roses comes in the request's `data` (an item type id), as the bag sends it.
struct FlowerGift {
    std::string to_role_name;
};

using FlowerNotice = moxproto::m_marriage_flower_toc;
using ProposalRecord = moxproto::p_marriage_propose;

DECLARE_EVENT(NOTIFY_RECEIVE_MARRIAGE_PROPOSE_VIEW, moxproto::p_marriage_propose);
DECLARE_EVENT(NOTIFY_RECEIVE_MARRIAGE_FLOWER_VIEW, FlowerNotice);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW, ReceivedProposal);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW, FlowerNotice);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MARRIAGE_FLOWER_VIEW, FlowerGift);
