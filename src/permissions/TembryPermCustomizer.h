#pragma once

#include "windows/StandardWin.h"

class HelpButton;
class PermListbox;
class QEventLoop;
class QLabel;
class QPushButton;
class TembryButton;

// "Customize Permissions": the modal editor of the permission sets. It loads the stored sets
// into its list and writes the whole list back on OK; a write that fails keeps the window open
// with the edits, so nothing typed is lost. Made for one opening and closed after it.
class TembryPermCustomizer : public StandardWin {
    Q_OBJECT
public:
    TembryPermCustomizer();
    ~TembryPermCustomizer() override;

    // The open editor, or a new one.
    static TembryPermCustomizer* get();
    // Places, fills and runs the editor modally; returns when it has closed.
    static void showwin();

    // Writes the list; closes the window when the write succeeded (else the alert says why).
    void closeme();
    // Closes without writing.
    void cancel();
    bool isRunning() const { return m_loop != nullptr; }

    PermListbox* lb = nullptr;
    QLabel* st1 = nullptr;
    TembryButton* plus = nullptr;
    TembryButton* Minus = nullptr;
    TembryButton* TembryButton3 = nullptr;
    HelpButton* Help1 = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* OK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void run();
    void place();
    void finish();
    void lb_drawString(const QString& text, bool enabled);

    QEventLoop* m_loop = nullptr;
};
