#pragma once

#include "windows/StandardWin.h"

#include <QString>

#include <array>

class Buttonclass;
class MetaInfoStatic;
class QLabel;
class QToolButton;
class TembryButton;
class TembryPopUp;
class radiobuttonclass;

// "Field properties": the small floating window that explains the info-list field clicked last.
// While it is open the info list sends it every field click (InfoListLinks::Mchangefield).
// The rule controls below the explanation only show the rules' names: a field's rule is chosen
// in the info list, so they stay disabled and are uncovered only when the window is enlarged.
class IPTCFieldProps : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kWidth = 214;
    static constexpr int kHeight = 200;
    static constexpr int kMinWidth = 196;
    static constexpr int kMinHeight = 120;
    // Where a window without a stored left, or with a stored top under the menu bar, goes.
    static constexpr int kFallbackLeft = 30;
    static constexpr int kFallbackTop = 40;

    IPTCFieldProps();
    ~IPTCFieldProps() override;

    // The one window, made and opened on first use; the window when made, else nullptr.
    static IPTCFieldProps* instance();
    static IPTCFieldProps* existing();
    // Shows or raises the window, opening it the first time.
    static void bringUp();

    // The window's state, kept with the preferences while it is closed.
    int status() const { return m_status; }
    void setStatus(int value) { m_status = value; }

    // Shows the explanation of the info-list field fieldId whose row label is label.
    void Mchangefield(int fieldId, const QString& label);

    MetaInfoStatic* infoC() const { return m_infoC; }
    const std::array<radiobuttonclass*, 4>& TemplateProp() const { return m_TemplateProp; }
    TembryPopUp* pop() const { return m_pop; }
    TembryButton* up() const { return m_up; }
    TembryButton* down() const { return m_down; }
    Buttonclass* PushButton1() const { return m_PushButton1; }
    QToolButton* PopupArrow1() const { return m_PopupArrow1; }

protected:
    void preopen() override;
    void open() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Close();

    int m_status = 0;
    MetaInfoStatic* m_infoC = nullptr;
    std::array<radiobuttonclass*, 4> m_TemplateProp{};
    TembryPopUp* m_pop = nullptr;
    TembryButton* m_up = nullptr;
    TembryButton* m_down = nullptr;
    QLabel* m_Titel2 = nullptr;
    QLabel* m_text2 = nullptr;
    QLabel* m_templatename = nullptr;
    Buttonclass* m_PushButton1 = nullptr;
    QToolButton* m_PopupArrow1 = nullptr;
};
