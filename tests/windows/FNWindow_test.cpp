/*
 * Checks the look of the single shared note window and that an enter event hides it.
 */
#include "windows/FNWindow.h"
#include "controls/flickerFreeCanvas.h"

#include <QCoreApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

TEST(NoteWindow, OneLightGreenBoxThatHidesWhenTheMouseComesIn)
{
    // A function and a class share this name; the class keyword picks the type, the plain call the
    // function.
    class FNWindow* note = FNWindow();
    EXPECT_EQ(note, FNWindow());
    EXPECT_EQ(note->size(), QSize(200, 15));
    EXPECT_EQ(note->palette().color(QPalette::Window), QColor(0xD3, 0xFF, 0xDE));
    EXPECT_EQ(note->c1->geometry(), QRect(0, 0, 200, 15));
    EXPECT_NEAR(note->windowOpacity(), 0.85, 1.0 / 255);   // kept in steps of 1/255
    note->show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(note, &enter);
    EXPECT_FALSE(note->isVisible());
}
