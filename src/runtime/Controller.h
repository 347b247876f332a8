#pragma once

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/FeatureList.h"
#include "runtime/Listening.h"
#include "runtime/net/ProtoManager.h"

/// Base of a feature's controller: the one object that sends the feature's requests, handles its replies and opens
/// its panels. It has a public `void init()`, which runs once: see FEATURE_ENTRY and app/Features.cpp.
template <class Self>
class Controller : public Singleton<Self>, public Listening<Owner> {
protected:
    /// Handles the reply kind that is the type of the handler's parameter.
    template <class Reply>
    void onMessage(void (Self::*handler)(const Reply&)) {
        ProtoManager::addListenServer<Reply>(static_cast<Self*>(this), handler);
    }

    /// For a lambda, or a member function that reads nothing of the reply.
    template <class Reply, class Fn>
    void onMessage(Fn handler) {
        ProtoManager::addListenServer<Reply>(static_cast<Self*>(this), std::move(handler));
    }

    static bool send(const ProtoManager::Message& request) { return ProtoManager::send(request); }

    template <class Request>
    static bool send() {
        return ProtoManager::send<Request>();
    }
};
