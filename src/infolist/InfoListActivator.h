#pragma once

#include "windows/StandardWin.h"

class Buttonclass;
class HelpButton;
class InfoListActivatorClass;
class InfoListbox;
class StaticTextClass;
class WinAbdecker;

// "Visible fields": which fields of one info-list area the list shows and under which names.
// One window, made on first use; showing it for another area loads that area's rows.
class InfoListActivator : public StandardWin {
    Q_OBJECT
public:
    InfoListActivator();
    ~InfoListActivator() override;

    static InfoListActivator* instance();
    static InfoListActivator* existing();

    // Shows the fields firstId to lastId at a screen point; lock shows only the note, editable
    // lets the names be changed. The info list is rebuilt after a save. Always 0.
    int Mshow(int left, int top, int firstId, int lastId, const QString& note, bool lock, const QString& title,
              bool editable, InfoListbox* infoList);
    int LoadInfo(int firstId, int lastId, bool lock, const QString& title, bool editable, InfoListbox* infoList);

    StaticTextClass* StaticText2() const { return m_StaticText2; }  // the area's title
    InfoListActivatorClass* lb1() const { return m_lb1; }
    StaticTextClass* StaticText1() const { return m_StaticText1; }  // the area's note
    Buttonclass* std() const { return m_std; }  // "Standard" (hides the namespace inside the class: write ::std)
    Buttonclass* PushButton2() const { return m_PushButton2; }  // "Save"

    void PushButton2_Action();
    void std_Action();

protected:
    void Activate() override;
    bool mousedown(int x, int y) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StaticTextClass* m_StaticText2 = nullptr;
    InfoListActivatorClass* m_lb1 = nullptr;
    StaticTextClass* m_StaticText1 = nullptr;
    HelpButton* m_HelpButton1 = nullptr;
    Buttonclass* m_std = nullptr;
    Buttonclass* m_PushButton2 = nullptr;
    WinAbdecker* m_Abdecker = nullptr;
    QMetaObject::Connection m_listRebuild;
};
