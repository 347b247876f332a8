#pragma once

#include "base/Containers.h"
#include "features/mainScreen/FuncNotices.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/BaseLayer.h"

/// What the three bars of function buttons share: buttons by key, their red dots, and the summary of those on the
/// arrow that opens the menu.
class FunctionBar : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    /// Null for a key without a button.
    UIButton* buttonOf(const std::string& key) const { return valueOr(keyBtnTbl_, key); }
    /// Asks again whether that button has a dot. `renewed` makes a dot that shows already count as news. In a batch
    /// of messages the keys asked for are worked out once each, at its end.
    void updateNoticeHandler(const std::string& key, bool renewed = false);

protected:
    using Keys = std::vector<std::string>;
    enum class Hint { None, Stronger, Reward };

    static Hint hintOf(const std::string& key);

    void refresh(const Keys& keys);
    void refreshOn(std::initializer_list<EventType> events, Keys keys);
    /// The sources that every bar has, the features' own among them.
    void followNotices();
    void followMoney();
    /// Also gives it the summary's dot.
    void addArrow(std::string picture, std::function<void()> onClick);
    void setExpanded(bool expanded);
    bool isExpanded() const { return isExpand_; }
    /// Says that the role can grow stronger, at most once in ten seconds.
    void speakHint();

    virtual bool announcesRefreshes() const { return true; }
    /// A button has got a dot, or its dot stands for something new.
    virtual void onNews(const std::string& /*key*/) {}

    std::map<std::string, UIButton*> keyBtnTbl_;
    Handle<UIButton> arrowBtn_;

private:
    void updateNotice(const std::string& key, bool renewed);
    void updateWaiting();
    void summarise(const std::string& key);
    void showArrowDot();

    bool isExpand_ = false;
    std::map<std::string, FuncNotice> notices_;
    /// Whether any button had a dot, and whether the bar was expanded, at the last summary.
    std::optional<std::pair<bool, bool>> lastSummary_;
    bool arrowHasNotice_ = false;
    std::optional<int64_t> lastVoiceTime_;
    /// The keys asked for in the open batch, in the order first asked, and whether any asking renewed them.
    std::vector<std::pair<std::string, bool>> waiting_;
};
