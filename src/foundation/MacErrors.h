#pragma once

#include "items/FolderItem.h"

#include <QPointer>
#include <QString>

class QWidget;

// The one place where a failed operation becomes a sentence for the user: an operation code
// says what was attempted, an error number why it failed, and the item's name is put in.
namespace MacErrors {

// The display name shortened for messages (15 characters, "...", 15 characters from 32 on);
// empty for a nil item.
QString Mdialogname(const FolderItem& item);

// text with its first "<name>" replaced by the shortened name; without a name the quoted
// placeholder and the blank beside it go.
QString MreturnDialogwithFName(const QString& text, const FolderItem& item);

QString MreturnTextForErrNumber(int errNumber, int operation, const FolderItem& item);

// False for the Launch Services errors not worth a message (-10818, -10821, -10822).
bool MisAllowedLaunchServicesError(int errNumber);

// A window a caller names before an alert; the next message alert clears it.
inline QPointer<QWidget> SDwin;

// The alert wrappers. Each holds the dialog lock while the alert is up, gives the focus back
// to the window that had it and answers the button pressed: 1 the default button (caption 1,
// "OK" when empty), 2 the cancel button (caption 2), 3 the third (caption 3); an empty caption
// 2 or 3 hides that button. 0 when the alert could not be shown. Messages are cut to 1000
// characters. With the check box, checkState receives its state at the press.
int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3, bool withCheckBox, bool& checkState);
int Mdialog2(const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3);
int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3);
int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3, bool& checkState);
// "OK" when okFlag is 1, "Cancel" when cancelFlag is 1; the last argument is not read.
int Mdialog1(const QString& message, int okFlag, int cancelFlag, int unused);
// A title and a long text (shell-script output), shown whole.
int Mdialog3(bool beep, const QString& title, const QString& text, const QString& caption1,
             const QString& caption2, const QString& caption3);

}
