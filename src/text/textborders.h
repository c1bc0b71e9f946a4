#pragma once

#include <QDialog>
#include <QPointer>

class Buttonclass;
class CheckBoxClass;
class StaticTextClass;
class TexteditClass;

// The page-margins dialog: the four print margins in millimetres over the settings in points,
// and "Use margins". One instance at a time, made on first use and gone when it closes.
class textborders : public QDialog {
    Q_OBJECT
public:
    static textborders* instance();

    TexteditClass* etop = nullptr;
    TexteditClass* ebot = nullptr;
    TexteditClass* eleft = nullptr;
    TexteditClass* eright = nullptr;
    CheckBoxClass* CheckBox1 = nullptr;
    Buttonclass* PushButton1 = nullptr;    // OK
    Buttonclass* PushButton2 = nullptr;    // Cancel

    // Stores the four fields as points and closes.
    void ok();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    textborders();
    void fill();

    static inline QPointer<textborders> s_instance;
};
