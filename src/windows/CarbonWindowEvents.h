#pragma once

#include <QObject>
#include <QPointer>

class StandardWin;

// Watches every mouse press in its window, its controls included, and focuses the window;
// the press itself goes on to whoever it was meant for.
class CarbonWindowEvents : public QObject {
    Q_OBJECT
public:
    explicit CarbonWindowEvents(QObject* parent = nullptr);
    ~CarbonWindowEvents() override;

    QPointer<StandardWin> win;

    void Listen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
