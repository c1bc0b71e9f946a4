#pragma once

#include "multimedia/Canvas.h"
#include "items/FolderItem.h"

#include <QColor>

#include <functional>

// The main window's label swatch: the Finder label of the shown item as a swatch in the label's
// colour, or a cross when there is none to show (no item, a missing item, several items).
class LabelCanvas : public Canvas {
    Q_OBJECT
public:
    explicit LabelCanvas(QWidget* parent = nullptr);
    ~LabelCanvas() override;

    const QColor& labelcolor() const { return m_labelcolor; }  // of the last label read; kept while none is found
    int label() const { return m_label; }  // 1 to 7, 0 for none

    // Reads the label of an existing item unless multi is set, then repaints.
    virtual void setflabel(const FolderItem& item, bool multi);
    void draw(Graphics& g);

    // Raised to the window on a press; its answer is the control's.
    std::function<bool(int x, int y)> onMousedown;

protected:
    void paint(Graphics& g) override;
    bool mouseDown(int x, int y) override;

private:
    QColor m_labelcolor;
    int m_label = 0;
};
