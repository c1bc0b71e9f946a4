#include "controls/PlainWidgetAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt's own classes all begin with "Q"; a class of the program that does too is left to Qt.
bool programsOwn(const QMetaObject* meta)
{
    return meta->className()[0] != 'Q';
}

QAccessibleInterface* plainWidget(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QMetaObject* meta = widget->metaObject();
    // Asked for the widget's own class only: for a class further up, Qt's answer stands.
    if (className != QLatin1String(meta->className()))
        return nullptr;
    for (; meta && meta != &QWidget::staticMetaObject; meta = meta->superClass()) {
        if (!programsOwn(meta))
            return nullptr;
    }
    return meta ? new QAccessibleWidget(widget) : nullptr;
}

}

namespace PlainWidgetAccessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(plainWidget);
        return true;
    }();
    (void)installed;
}

}
