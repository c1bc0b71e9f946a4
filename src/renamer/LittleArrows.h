#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// A pair of small up and down arrows that step a number in the field beside them.
class LittleArrows : public QWidget {
    Q_OBJECT
public:
    explicit LittleArrows(QWidget* parent = nullptr);

    std::function<void()> Up;
    std::function<void()> Down;

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
