#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTextEdit;
class TextEditUndoTimer;

// The base of every edit field: a single-line or multi-line text field with a one-level undo
// that a second undo redoes, key events for Return, Enter, Escape, Command-period and the
// info list's Tab, the focused-field globals, Edit-menu enabling and the executor of the
// contextual commands. Qt's own undo is switched off; Undo and Redo keys come here.
class TexteditClass : public QWidget {
    Q_OBJECT
public:
    enum class Lines { Single, Multi };

    explicit TexteditClass(Lines lines = Lines::Single, QWidget* parent = nullptr);
    ~TexteditClass() override;

    // The undo record as the field keeps it; subclasses block recording around their own edits.
    bool HasFocus() const { return m_hasFocus; }
    int Undopossible() const { return m_undopossible; }
    int UndoScrollP() const { return m_undoScrollP; }
    const QString& UndoStoreStyle() const { return m_undoStoreStyle; }
    const QString& TUndoStoreStyle() const { return m_tUndoStoreStyle; }
    bool Undoblocker() const { return m_undoblocker; }
    void setUndoblocker(bool value) { m_undoblocker = value; }
    bool NoStyle() const { return m_noStyle; }
    void setNoStyle(bool value) { m_noStyle = value; }

    // The field's content.
    QString Text() const;
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    void setSelection(int start, int length);
    int scrollPosition() const;
    void setScrollPosition(int value);
    QString styleData() const;          // empty for a plain field
    bool isMultiLine() const { return m_textEdit != nullptr; }
    QLineEdit* lineEdit() const { return m_lineEdit; }
    QTextEdit* textEdit() const { return m_textEdit; }
    QWidget* editor() const;
    // The plain assignment: an ordinary change, recorded like typing.
    void setString(const QString& text);

    // Operations.
    void ContextExe(const QString& command, int x, int y);
    bool MSinglekey(const QString& key, Qt::KeyboardModifiers modifiers);
    bool MSinglekey(const QString& key);
    int TestDay(int weekday);
    void undo();
    void setUndoOnStart();
    void SetText(const QString& text);
    void SetSelText(const QString& text);
    void FillTempUndo();
    void SetUndo();
    void clear();
    void seltextAndSel(const QString& text);
    void SelectAll();

    // What the Edit menu shows while this field has the focus.
    struct EditMenu {
        bool copyVisible = false, pasteVisible = false, clearVisible = false, undoVisible = false;
        bool cutEnabled = false, copyEnabled = false, pasteEnabled = false, clearEnabled = false;
        bool selectAllEnabled = false, undoEnabled = false;
        QString undoCaption;
    };
    EditMenu EnableMenuItems();
    // Shows the state in the menu bar's Edit menu, when there is one.
    static void applyEditMenu(const EditMenu& menu);

    // Edit-menu handlers; each answers true: the choice is handled here and nowhere else.
    bool editcut();
    bool editcopy();
    bool editpaste();
    bool editselectall();
    bool editundo();
    bool Editredo();
    bool editclear();

    // The day the date commands count from.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Runs a file command of the application ("Save Text"); installed by the application.
    static inline std::function<void(const QString&)> runFileCommand;

    // Handlers a window gives the field for the events that answer.
    std::function<bool(const QString&)> onKeydown;
    std::function<bool(int, int)> onMouseDown;

signals:
    void open();
    void Gotfocus();
    void LostFocus();
    void OK();
    void cancel();
    void IPTCTab();
    void IPTCTabBack();
    void EenableMenuitems();
    void Textchange();
    void Selchange();

protected:
    // Events a subclass may take over; the defaults pass them to the window's handlers.
    virtual bool keydown(const QString& key);
    virtual bool MouseDown(int x, int y);
    virtual void openEvent() { emit open(); }
    virtual void gotFocusEvent() { emit Gotfocus(); }
    virtual void lostFocusEvent() { emit LostFocus(); }
    virtual void textChangeEvent() { emit Textchange(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Replaces the selection as if typed (recorded, raises Textchange).
    void insertAsTyped(const QString& text);
    // Sets the text without recording; the baseline follows.
    void setTextUnrecorded(const QString& text);
    // The text as it was before the change textChangeEvent reports.
    const QString& textBeforeChange() const { return m_textBefore; }

private:
    struct Selection {
        int start = 0;
        int length = 0;
        bool operator==(const Selection&) const = default;
    };
    Selection selection() const;
    int revision() const;
    void contentSignal();
    void frameworkTextChange();
    void frameworkSelectionChange();
    void rememberBaseline();
    void gainFocus();
    void loseFocus();
    void openContextMenu(const QPoint& globalPos, const QPoint& localPos);
    int offsetAt(int x, int y) const;
    QDate recentWeekday(int weekday) const;
    void insertDate(const QDate& date);

    QLineEdit* m_lineEdit = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QString m_lastText;
    QString m_textBefore;
    int m_lastRevision = 0;
    Selection m_lastSel;
    bool m_opened = false;

    // Undo state and snapshot, as the undo bookkeeping keeps them.
    bool m_hasFocus = false;
    QString m_undoStoreText;
    QString m_undoStoreStyle;
    int m_undoSelstart = 0;
    int m_undosellenght = 0;
    int m_undoScrollP = 0;
    QString m_tUndoStoreText;
    QString m_tUndoStoreStyle;
    int m_tUndoSelstart = 0;
    int m_tUndosellenght = 0;
    int m_tundoScrollP = 0;
    int m_undopossible = 0;   // 0 nothing, 1 undo, 2 redo
    bool m_tc = false;
    bool m_selc = false;
    bool m_undoblocker = false;
    bool m_noStyle = false;
    std::unique_ptr<TextEditUndoTimer> m_tim;
};
