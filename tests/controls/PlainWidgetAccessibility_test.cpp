/*
 * Checks that widgets built on the program's own plain classes get the same accessible interface
 * that Qt would choose by itself, and that they get it without their class names being asked for.
 * Qt's answers are collected first, with nothing installed, and serve as the expected values. Then
 * a factory that only records names goes in, followed by the code under test, and fresh widgets
 * are asked again. Both halves build their widgets from one table, so index i means the same kind
 * of widget in each.
 */
#include "controls/PlainWidgetAccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFrame>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

class OwnPlain : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class OwnDerived : public OwnPlain {
    Q_OBJECT
public:
    using OwnPlain::OwnPlain;
};

class OwnButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

class OwnFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// The class names the factories further down are asked for: those Qt then looks up as plugins.
QStringList& asked()
{
    static QStringList names;
    return names;
}

// Answers nothing, so Qt goes on to its next source, and only leaves a trace of the question.
QAccessibleInterface* recordingFactory(const QString& className, QObject*)
{
    asked().append(className);
    return nullptr;
}

struct Answer {
    QString type;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    int children = -1;
};

Answer answerFor(QWidget* widget)
{
    Answer answer;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return answer;
    // Dereferencing makes typeid name the interface's real class instead of QAccessibleInterface.
    answer.type = QString::fromLatin1(typeid(*face).name());
    answer.role = face->role();
    answer.name = face->text(QAccessible::Name);
    answer.children = face->childCount();
    return answer;
}

// The program's plain widgets and windows get at once the interface Qt would give them; Qt
// still chooses for a widget over one of its own classes.
TEST(PlainWidgetAccessibility, PlainWidgetsGetQtsAnswerWithoutALookUpUnderTheirNames)
{
    const struct {
        const char* name;
        std::function<QWidget*(QWidget* window)> make;
        bool answeredAtOnce;
    } cases[] = {
        {"own class on QWidget", [](QWidget* w) { return new OwnPlain(w); }, true},
        {"own class on an own class", [](QWidget* w) { return new OwnDerived(w); }, true},
        {"own class on a Qt button", [](QWidget* w) { return new OwnButton(QStringLiteral("Go"), w); }, false},
        {"own class on a Qt frame", [](QWidget* w) { return new OwnFrame(w); }, false},
        {"own window", [](QWidget*) { return new OwnPlain; }, true},
    };
    QWidget window;
    window.setAccessibleName(QStringLiteral("window"));
    QList<Answer> qtsOwn;
    std::vector<std::unique_ptr<QWidget>> windows;
    const auto made = [&](const auto& c) {
        QWidget* widget = c.make(&window);
        // Children belong to window; a widget without a parent would leak, so windows takes it
        // over.
        if (!widget->parentWidget())
            windows.emplace_back(widget);
        widget->setAccessibleName(QString::fromLatin1(c.name));
        return widget;
    };
    for (const auto& c : cases) {
        qtsOwn.append(answerFor(made(c)));
        ASSERT_FALSE(qtsOwn.last().type.isEmpty()) << c.name;
    }

    // Qt asks the factory installed last first, so the recorder, put in before install(), hears
    // only of names left unanswered.
    QAccessible::installFactory(recordingFactory);
    PlainWidgetAccessibility::install();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        asked().clear();
        // A new widget is needed, since Qt keeps the interface it once made for an object and
        // would not ask again.
        QWidget* widget = made(cases[i]);
        const Answer answer = answerFor(widget);
        EXPECT_EQ(answer.type, qtsOwn[i].type);
        EXPECT_EQ(answer.role, qtsOwn[i].role);
        EXPECT_EQ(answer.name, qtsOwn[i].name);
        EXPECT_EQ(answer.children, qtsOwn[i].children);
        EXPECT_EQ(asked().contains(QLatin1String(widget->metaObject()->className())), !cases[i].answeredAtOnce)
            << qPrintable(asked().join(QLatin1Char(' ')));
    }
    QAccessible::removeFactory(recordingFactory);
}

}

#include "PlainWidgetAccessibility_test.moc"
