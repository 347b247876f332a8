#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class MailView;

/// The role's mail: fetches the inbox on entering the world, keeps MailModel current, shows the main screen's mail
/// push and the mail button's dot while a letter waits, and opens the mail panel on its inbox or its writing channel.
class MailController : public Controller<MailController> {
public:
    void init();

    /// Opens the letter, telling the server that it is read.
    static void read(int64_t id);
    /// Takes the attachments of these letters.
    static void take(const std::vector<int64_t>& ids);
    static void remove(int64_t id);
    static void write(const std::string& receiver, const std::string& title, const std::string& text);

private:
    /// The push and the dot follow what waits.
    void showWaiting();

    PanelOpener<MailView> panel_;
};
