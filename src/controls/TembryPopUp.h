#pragma once

#include "controls/ChangeLook.h"
#include "controls/HCMenu.h"
#include "multimedia/Canvas.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

// A value pop-up drawn on a canvas: the themed pop-up button with the current value on it. A
// press shows the values as a menu with the current one checked; choosing one, or stepping with
// NextValue and PreviousValue, makes it current and tells the owner.
class TembryPopUp : public Canvas {
    Q_OBJECT
public:
    explicit TembryPopUp(QWidget* parent = nullptr);
    ~TembryPopUp() override;

    // What the owner attaches; the answer of EReturnMenuText is not used.
    struct Events {
        std::function<void()> Eopen;
        std::function<bool(const QString& text, int value, const QString& userText)> EReturnMenuText;
    } events;

    // The values offered and the current one; a setter of what the pop-up shows repaints.
    HCMenu* menu() const { return m_menu.get(); }    // the menu of the last press
    const QStringList& MenuItems() const { return m_menuItems; }
    void setMenuItems(const QStringList& value) { m_menuItems = value; }
    const QVariantList& menuuserdata() const { return m_menuuserdata; }
    void setMenuuserdata(const QVariantList& value) { m_menuuserdata = value; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& value) { changeLook(*this, m_caption, value); }
    int state() const { return m_state; }
    void setState(int value) { changeLook(*this, m_state, value); }

    virtual void Redraw();
    virtual void showMenu();
    virtual void Draw(Graphics& g);
    virtual void NextValue();
    virtual void PreviousValue();

protected:
    void mouseUp(int x, int y) override;
    bool mouseDown(int x, int y) override;
    void paint(Graphics& g) override;
    void open() override;

private:
    int indexOfCaption() const;
    void stepTo(int index);

    std::unique_ptr<HCMenu> m_menu;  // the menu of the last press
    QStringList m_menuItems;
    QString m_caption;               // the current value
    int m_state = 0;                 // 0 inactive, 1 active, 2 pressed
    QVariantList m_menuuserdata;     // user data by the index of MenuItems; may be shorter
};
