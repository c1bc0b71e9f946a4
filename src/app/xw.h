#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class Timer;

// The developer console of pre-release builds: memory and object figures every second, the
// in-memory trace, an object inspector, and test buttons that poke views of other windows.
class xw : public QWidget {
    Q_OBJECT
public:
    xw();
    ~xw() override;

    // The console, created when none exists.
    static xw* get();
    static bool exists();

    // The views the test buttons act on belong to windows built elsewhere; each hook answers
    // false when its window or view is not there, and the console then only beeps.
    struct Targets {
        std::function<bool()> redrawMainRTF;
        std::function<bool(int)> setMainRTFHeight;
        std::function<bool(int)> setMainPlainTextHeight;
        std::function<bool(int)> setRTFViewsTop;
        std::function<bool(int)> setPlainTextViewsTop;
        std::function<bool()> redrawQuickPreviewImage;
        std::function<bool()> redrawQuickPreview;
        std::function<bool(int)> setInfoListDefaultRowHeight;
        std::function<bool()> volumeNameEqualcheck;
    };
    static inline Targets targets;

    void showmem();
    void calcobjects();

    void Timer1_Action();
    void PushButton1_Action();     // "delete"
    void PushButton3_Action();     // "calclast": object 0
    void PushButton4_Action();     // "up"
    void PushButton5_Action();     // "d"
    void PushButton7_Action();     // "volumes"
    void PushButton8_Action();     // "calclast": row height from qqq
    void PushButton9_Action();     // "focus"
    void PushButton10_Action();
    void PushButton11_Action();
    void PushButton12_Action();
    void PushButton13_Action();
    void PushButton14_Action();
    void PushButton15_Action();
    void PushButton17_Action();
    void PushButton18_Action();
    void PushButton19_Action();
    void BevelButton1_Action();    // "Prefs sichern"
    void BevelButton3_Action();    // "stop log"
    void BevelButton9_Action();    // "-1"
    void BevelButton10_Action();   // "fill"
    void BevelButton11_Action();   // "emp"

    QLabel* StaticText4 = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    QTextEdit* xt = nullptr;
    QTreeWidget* lb = nullptr;
    QLineEdit* xt2 = nullptr;
    QLineEdit* s = nullptr;
    QLineEdit* EditField1 = nullptr;
    QLineEdit* EditField5 = nullptr;
    QTextEdit* qqq = nullptr;
    QToolButton* BevelButton3 = nullptr;
    Timer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void inspect(int delta, bool fromZero);
    void runOnTarget(const std::function<bool()>& action, const char* tag);

    bool m_opened = false;
};
