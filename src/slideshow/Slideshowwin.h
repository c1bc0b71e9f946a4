#pragma once

#include "slideshow/SlideshowLayout.h"
#include "windows/StandardWin.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class FolderItem;
class QLabel;
class Picture;
class QScreen;
class QTextEdit;
class TembryMovieCanvas;
class TembryScrollCanvas2;

// The window "TheSlideshow": covers the chosen screen while a presentation runs, holds the
// views the item display fills, hides and dims the program's other windows and gives them
// back when it ends. One at a time; every presentation gets a fresh one.
class Slideshowwin : public StandardWin {
    Q_OBJECT
public:
    explicit Slideshowwin(QWidget* parent = nullptr);
    ~Slideshowwin() override;

    // The running presentation's window; nullptr while none runs.
    static Slideshowwin* current();
    // The current one, made when there is none.
    static Slideshowwin* instance();

    void ShowTheShow();
    void mcloseme(bool closePanel = true);

    // Lays the views out for the picture size; showSize shows the size on the panel.
    void updateMasse(bool unused = false, bool showSize = false);
    // The presentation settings into the window and its views.
    void renewcontrols();
    // The position, the item's name and its comment.
    void Update();
    void Update(const FolderItem& item, const QString& comment);
    // Moves the current item set; -1 when it cannot move that way.
    int MDoStep(int step);

    int screenIndex() const;
    void moveToScreen(int index);

    void HideAllWindows();
    void showAllhiddenwins();
    void SEtWindowtransparency(int value);
    void SetWindowtransparencyBack();
    void Overlayvisible(bool visible);
    bool coverShown() const;

    // The views the item display fills.
    TembryScrollCanvas2* c1() const;
    TembryMovieCanvas* mp() const;
    QWidget* editT() const { return m_editT; }
    QWidget* wasteR() const { return m_wasteR; }
    QTextEdit* hiddenfield() const;
    QLabel* itemname() const;
    // The last picture area laid out.
    SlideshowLayout::Area pictureArea() const { return m_area; }
    // The texts the panel shows: "i/n", the name, the comment.
    QString positionText() const { return m_position; }
    QString nameText() const { return m_name; }
    QString commentText() const { return m_comment; }

    // The presentation's screen went away: it moves to the first one left.
    void screenRemoved(QScreen* screen);
    // Another presentation's leftovers when none runs: the other windows' transparency given
    // back and the running flag cleared.
    static void endWithoutWindow();

    int Rand = 25;
    int randr = 15;

signals:
    // The window is up: the panel opens over it.
    void started();
    // The end asks the panel to close.
    void panelCloseRequested();
    // The window became the active one: the panel raises itself above it.
    void activated();
    // The position, name or comment changed.
    void textsChanged();
    // The window moved to another screen.
    void screenChanged(int index);
    // The picture area was laid out again; showSize as updateMasse got it.
    void areaChanged(bool showSize);
    // Emitted once the picture view painted after a new picture came in.
    void pictureShown();

protected:
    void open() override;
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bringmeOnscreen(int screen, bool store);
    void placeOn(QScreen* target);
    void ShowOverlaywin();
    void CloseOverlaywin();
    void buildViews();

    QPointer<TembryScrollCanvas2> m_c1;
    QPointer<TembryMovieCanvas> m_mp;
    QPointer<QWidget> m_editT;
    QPointer<QWidget> m_wasteR;
    QPointer<QTextEdit> m_hiddenfield;
    QPointer<QLabel> m_itemname;
    QList<QPointer<QWidget>> m_hiddenwinlist;
    SlideshowLayout::Area m_area;
    QString m_position;
    QString m_name;
    QString m_comment;
    int m_screen = 0;
    QPointer<QScreen> m_screenShown;
    std::weak_ptr<Picture> m_lastPicture;
    bool m_group = false;
    bool m_overlayhidden = false;
    bool m_closing = false;
};
