#pragma once

#include "ui/windows/BasePanel.h"

/// The trial's final ranking, asked for afresh when it opens; the own row is green.
class MjslRankView : public BasePanel {
public:
    explicit MjslRankView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void createRankingContent();
};

/// The trial's live ranking as the last push gave it, read once when it opens; the own row is green.
class SeeMjslRankView : public BasePanel {
public:
    explicit SeeMjslRankView(const OpenCloseRequest& request);

protected:
    void build() override;
};
