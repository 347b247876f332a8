#pragma once

#include <memory>

#include "proto/cross_tuangou.pb.h"
#include "ui/basics/Nodes.h"

/// The page of an activity by its kind; none for a kind without one.
std::unique_ptr<Node> newGroupBuyPage(const moxproto::p_tuangou_activity& activity);
