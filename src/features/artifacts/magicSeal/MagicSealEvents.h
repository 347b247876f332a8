/*
 * Declares the success events; recast and recycle carry the server's reply to listeners.
 */
#pragma once

#include "proto/moyin.pb.h"
#include "runtime/events/EventArgs.h"

DECLARE_EVENT(MAGIC_SEAL_UPGRADE_SUCC);
DECLARE_EVENT(MAGIC_SEAL_RECAST_SUCC, moxproto::m_moyin_recast_toc);
DECLARE_EVENT(MAGIC_SEAL_RECYCLE_SUCC, moxproto::m_moyin_recycle_toc);
