#pragma once

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/FeatureList.h"
#include "runtime/Listening.h"
#include "runtime/net/ProtoManager.h"

/// Base of a feature's controller: the one object that handles the feature's replies and opens its panels. It has a
/// public `void init()`, which runs once: see FEATURE_ENTRY and app/Features.cpp. Requests go out by the generated
/// senders: `send::m_daily_gift_fetch_tos(day)` from "proto/daily_gift.send.h".
///
/// A handler bears the name of its reply, whose kind is the type of its parameter. It may be a member function or a
/// function of the controller's source file. It is called only for a reply that succeeded: one that says it failed
/// (`err_code` other than 0, or `succ` false) shows its reason as a tip instead, unless it is registered with
/// `Refusal::Handled`.
template <class Self>
class Controller : public Singleton<Self>, public Listening<Owner> {
protected:
    using Refusal = ProtoManager::Refusal;

    template <class Reply>
    void onMessage(void (Self::*handler)(const Reply&), Refusal refusal = Refusal::Shown) {
        ProtoManager::addListenServer<Reply>(static_cast<Self*>(this), handler, refusal);
    }

    template <class Reply>
    void onMessage(void (*handler)(const Reply&), Refusal refusal = Refusal::Shown) {
        ProtoManager::addListenServer<Reply>(static_cast<Self*>(this), handler, refusal);
    }

    /// A reply that only fills a model: `onMessage<Reply>(&ShopModel::setInfo)` hands each reply to that setter of
    /// the model's one instance, as it stands when the reply comes.
    template <class Reply, class Model, class Result, class Taken>
    void onMessage(Result (Model::*setter)(Taken), Refusal refusal = Refusal::Shown) {
        onMessage<Reply>([setter](const Reply& reply) { (Model::getInstance().*setter)(reply); }, refusal);
    }

    /// For a lambda, or a function that reads nothing of the reply: `onMessage<Reply>([] {})` only shows a refusal.
    template <class Reply, class Fn>
    void onMessage(Fn handler, Refusal refusal = Refusal::Shown) {
        ProtoManager::addListenServer<Reply>(static_cast<Self*>(this), std::move(handler), refusal);
    }
};
