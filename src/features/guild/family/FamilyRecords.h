#pragma once

namespace moxproto {
class p_family_info;
class p_family_member;
class p_family_request;
class p_fmlshop_item;
}  // namespace moxproto

/// The guild's records as the server sends them, under the names its panels know them by.
using FamilyRecord = moxproto::p_family_info;
using FamilyMemberRecord = moxproto::p_family_member;
using FamilyApplicantRecord = moxproto::p_family_request;
using FamilyShopGoodsRecord = moxproto::p_fmlshop_item;
