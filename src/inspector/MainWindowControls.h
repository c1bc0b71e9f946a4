#pragma once

#include "platform/Installable.h"

#include <QString>
#include <QWidget>

// Makes the main window's controls whose classes belong to subsystems built later (the command
// buttons, area bars, info list, previews, text and hex views, renamer, permissions and icon
// controls). The subsystem that owns a class installs an object that makes it; for a class no
// installed object makes, the window puts an empty widget of the control's frame in its place,
// which shows nothing and takes no input of its own.
class MainWindowControls : public Installable<MainWindowControls> {
public:
    virtual ~MainWindowControls() = default;

    // A new control of the named class inside parent, with index its member index in a
    // control array (-1 for a single control); nullptr when this object does not make the class.
    virtual QWidget* make(const QString& className, int index, QWidget* parent)
    {
        Q_UNUSED(className) Q_UNUSED(index) Q_UNUSED(parent)
        return nullptr;
    }

    // Makes nothing.
    static MainWindowControls& standard();
};
