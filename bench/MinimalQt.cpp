// The yardstick for start-up: a plain Qt Widgets window that shows and quits as soon as it is up.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("ready"));
    label.resize(320, 200);
    label.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
