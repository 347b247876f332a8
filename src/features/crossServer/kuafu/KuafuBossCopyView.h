#pragma once

#include "features/crossServer/KuafuCopyBaseView.h"

/// The side panel of the boss copy: the time left, which ends the stay, and the monsters left of each kind.
class KuafuBossCopyView : public KuafuCopyBaseView {
public:
    KuafuBossCopyView() : KuafuCopyBaseView({.size = {288, 290}}) {}

protected:
    void build() override;

private:
    void tick();
    void updateCopyInfo();

    std::optional<int64_t> endTime_;
};
