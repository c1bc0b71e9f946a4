#pragma once

#include "windows/WindowPlacement.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// The window operations every window uses: focus with the front and back look of the title
// bar canvases, mouse tests, bringing all windows forward, on-screen tests and placement, and
// the drop types windows and controls accept.
namespace WindowModul {

inline QPointer<QWidget> EactualFocus;     // last window given the user focus
inline QPointer<QWidget> ELastFocus;
inline bool EeditfieldfocusBol = false;    // one of the program's edit fields has the focus

// The screens placement works with, screen 0 the main one. Tests put their own here.
inline std::function<QList<ScreenArea>()> EscreenSource;
QList<ScreenArea> screenAreas();

// The modifier keys held now, not those of the event being handled.
Qt::KeyboardModifiers modifiersNow();

bool MWhasWindowFocus(const QWidget* w);
QWidget* GetUserFocusWindowTB();
void MWfocus(QWidget* w, bool setUserFocus);
void MWfocusWOshow(QWidget* w, bool setUserFocus);
void MWClearFocus(const QWidget* except);
void MWunfocus();
void MWactualWindowToFront();
void MWallWindowsToFront();
// A click's focus: the window unless Command is held, then all windows forward with Shift.
void focusOnClick(QWidget* w);

// Window transparency in percent: 0 opaque, 100 invisible (needs a compositor).
void setTransparency(QWidget* w, int percent);

bool MWisMouseOverWindow(const QWidget* w);
bool MWtestAllWindowsforMouseIn();
int mouseOnScreen();

WindowPlacement::TitleBar titleBarOf(const QWidget* w);
int MWisWindowOnScreen(const QWidget* w);
void MWpos(QWidget* w, int& left, int& top, bool check);
// Top-left for a window opened the first time: beside the other window when that is shown,
// below the shown windows of the list already there, else the fallback place of a lost window.
QPoint MWbesideWindow(const QWidget* w, const QWidget* other, const QList<const QWidget*>& neighbours = {});
// Sizes the window; true when the asked size lies within its limits, the limits included.
bool MWisWindowinMinMax(QWidget* w, int width, int height);
bool MWplacePopUpWindow(int top, int left, int& newTop, int& newLeft, QWidget* w);

// Drop registration. Files arrive as text/uri-list; the program's own drag flavours travel
// as private MIME types.
void MwAcceptFileDrop(QWidget* w);
void CanvasAcceptFileDrop(QWidget* c);
void ListboxAcceptFileDrop(QWidget* l);
void EditfieldAcceptFileDrop(QWidget* e);
QString MWallFileTypes();
QString mimeTypeForDropType(const QString& type);
QStringList acceptedMimeTypes(const QWidget* w);
bool acceptsDrop(const QWidget* w, const QMimeData* data);

}
