#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/BaseLayer.h"

class EditBox;
namespace moxproto {
class p_letter;
}

/// The inbox: the letters down the left, the one chosen on the right with its attachments.
class MailInboxPage : public BaseLayer {
public:
    /// Shows that letter first; 0 the newest.
    explicit MailInboxPage(int64_t shown) : BaseLayer({.layout = "MailInboxPage"}), shown_(shown) {}

protected:
    void build() override;

private:
    void refresh();
    void show(const moxproto::p_letter* letter);

    /// The letter on the right; 0 for none.
    int64_t shown_;
};

/// A letter to another role: its name, a title and the words, each held to its bound.
class MailWritePage : public BaseLayer {
public:
    explicit MailWritePage(std::string receiver)
        : BaseLayer({.layout = "MailWritePage"}), receiver_(std::move(receiver)) {}

protected:
    void build() override;

private:
    void send();
    void showCount(const std::string& text);

    std::string receiver_;
    EditBox* name_ = nullptr;
    EditBox* title_ = nullptr;
    EditBox* text_ = nullptr;
};
