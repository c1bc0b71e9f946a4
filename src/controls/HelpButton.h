#pragma once

#include "controls/TembryButton.h"

// The dialogs' round help button: a click opens the help page of the topic hs (the help's start
// page when empty). Its window only hears of its opening, never of its clicks.
class HelpButton : public TembryButton {
    Q_OBJECT
public:
    explicit HelpButton(QWidget* parent = nullptr);
    ~HelpButton() override;

    // The button's own events; the drawn button's open and action are handled here.
    struct Events {
        std::function<void()> open;              // the window may set hs here
    } events;

    const QString& hs() const { return m_hs; }
    void setHs(const QString& value) { m_hs = value; }

    PictureRef getMIcon() override;

private:
    QString m_hs;
    bool m_iconLookedUp = false;
    void opened();
    void lookUpIcon();
    static PictureRef builtInHelpIcon();
};
