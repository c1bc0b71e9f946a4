#pragma once

#include "desktop/ColorChooser.h"
#include "desktop/FileChooser.h"

#include <QPointer>

class MonkeyDriver;

// The questions the program asks without a window of its own drawing, answered by the driver:
// at once or after a while, with one of the run's items, a colour, or a cancel (always, once
// the driver is gone). The system's file dialog is never shown: its own context menu deletes
// and renames files anywhere.
class MonkeyFileChooser : public FileChooser {
public:
    explicit MonkeyFileChooser(MonkeyDriver& driver) : m_driver(&driver) { install(this); }
    QString chooseFile(const Request& request, QWidget* parent) override;

private:
    QPointer<MonkeyDriver> m_driver;
};

class MonkeyColorChooser : public ColorChooser {
public:
    explicit MonkeyColorChooser(MonkeyDriver& driver) : m_driver(&driver) { install(this); }
    QColor choose(const QColor& initial, const QString& prompt) override;

private:
    QPointer<MonkeyDriver> m_driver;
};
