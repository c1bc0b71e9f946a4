#pragma once

#include "controls/EinfoeRectangle.h"
#include "infolist/InfoEF.h"

#include <QRect>
#include <QSize>
#include <QWidget>

// A window as the main window holds an info list: the list, its edit field "infoes" and the
// field's frame, which hide together; the field shown once, so that it opens.
template <class List>
struct InfoFieldWindow {
    InfoFieldWindow(QSize size, QRect listGeometry)
    {
        window.resize(size);
        list = new List(&window);
        list->setGeometry(listGeometry);
        field = new InfoEF(&window);
        frame = new EinfoeRectangle(&window);
        frame->hide();
        QObject::connect(field, &InfoEF::hide, &window, [this] {
            field->QWidget::hide();
            frame->hide();
        });
        window.show();
        field->show();
        field->QWidget::hide();
    }

    QWidget window;
    List* list = nullptr;
    InfoEF* field = nullptr;
    EinfoeRectangle* frame = nullptr;
};
