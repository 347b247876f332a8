#pragma once

#include <string>

#include "proto/children.pb.h"
#include "runtime/events/EventArgs.h"

struct ChildRename {
    std::string name;
};

DECLARE_EVENT(CHILDREN_BATTLE_AND_RESET);
DECLARE_EVENT(CHILDREN_CHANGE_NAME_SUCC, ChildRename);
DECLARE_EVENT(CHILDREN_EQUIP_FENJIE_ITEM_SELECT);
DECLARE_EVENT(UPDATE_CHILDREN_EQUIP_ZHULING);
/// The candidate to be born.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW, moxproto::p_children_birth);
/// The child to rename, or to give up.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW, moxproto::p_children);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHILDREN_DISCARD_VIEW, moxproto::p_children);
