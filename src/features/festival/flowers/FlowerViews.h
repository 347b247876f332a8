#pragma once

#include <optional>

#include "features/festival/FestivalEvents.h"
#include "features/festival/HubPages.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class EditBox;

/// The roses of the flower event, by the bunch: 9, 99 and 999.
namespace roses {
constexpr int64_t ROSE_9 = 20503001, ROSE_99 = 20503002, ROSE_999 = 20503003;
constexpr int64_t KINDS[] = {ROSE_9, ROSE_99, ROSE_999};
/// The gift's mode: the giver named, or anonymous.
constexpr int32_t NAMED = 1, ANONYMOUS = 2;
}  // namespace roses

/// The hub's page of the flower event: the exchange, the rose shop and the ranking.
class FlowerActivity : public HubPage {
public:
    explicit FlowerActivity(const TabPageOptions& options) : HubPage(options, {.layout = "FlowerActivity"}) {}

protected:
    void buildPage() override;
};

/// The rose shop: each bunch with its price.
class BuyFlowerView : public BasePanel {
public:
    BuyFlowerView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};

/// Whom the roses go to: a name typed, or a friend chosen.
class SelectFlowerTarget : public BasePanel {
public:
    explicit SelectFlowerTarget(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    struct Friend {
        int64_t roleid = 0;
        std::string name;
    };

    void pickFriend();
    void send();

    int64_t typeId_;
    std::optional<Friend> friend_;
    std::string name_;
    Handle<EditBox> box_;
};

/// The card on which the player chooses the bunch and sends it.
class FlowerView : public BaseLayer {
public:
    explicit FlowerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void choose(int64_t typeId);
    void give() const;

    int64_t roleId_ = 0;
    std::string name_;
    int64_t chosen_;
    bool anonymous_ = false;
};

/// Roses that another player has given: the box with its three answers.
class ReceiveFlowerView : public BaseLayer {
public:
    explicit ReceiveFlowerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void addPetal();

    ReceivedFlowers gift_;
    Deadline sparkle_;
};
