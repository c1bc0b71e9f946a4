#pragma once

#include <QString>
#include <QWidget>

// What the main window puts where no subsystem made a control of a class built later: the
// control's frame, with nothing drawn and no input of its own.
class UnbuiltControl : public QWidget {
    Q_OBJECT
public:
    UnbuiltControl(const QString& className, QWidget* parent);
    const QString& className() const { return m_className; }

private:
    QString m_className;
};
