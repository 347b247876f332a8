#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/Singleton.h"

class Node;

/// The views of the recycle kinds, each added by the feature that builds it, for the tabs of the recycle panel.
class OpenRecyclePages : public Singleton<OpenRecyclePages> {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    static void add(int kind, Factory factory) { getInstance().pages_.insert_or_assign(kind, std::move(factory)); }
    static const Factory* find(int kind);

private:
    std::map<int, Factory> pages_;
};
