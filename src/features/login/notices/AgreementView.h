#pragma once

#include "features/login/LoginEvents.h"
#include "ui/windows/BasePanel.h"

/// A legal text from the table of agreements, with buttons to accept or decline it. It stores nothing: the player's
/// consent is the box on the login screen.
class AgreementPopup : public BasePanel {
protected:
    struct Kind {
        Agreement text;
        const char* fallbackRow;
        bool reportsConsent;
    };
    explicit AgreementPopup(Kind kind);
    void build() override;

private:
    std::string agreementText() const;
    void agree();

    Kind kind_;
};

/// The user agreement on iOS.
class AgreementView : public AgreementPopup {
public:
    AgreementView() : AgreementPopup({Agreement::User, "ios_default", false}) {}
};

/// The user agreement elsewhere.
class AgreementView2 : public AgreementPopup {
public:
    AgreementView2() : AgreementPopup({Agreement::User, "default", true}) {}
};

/// The privacy policy.
class AgreementView3 : public AgreementPopup {
public:
    AgreementView3() : AgreementPopup({Agreement::Privacy, "default", true}) {}
};

/// Explains the game's age rating.
class LoginAgeExplainView : public BasePanel {
public:
    LoginAgeExplainView() : BasePanel({.style = 2, .closeButton = false}) {}

protected:
    void build() override;
};
