#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Holds the place of a preview control the main window builds on first use: the frame,
// visibility, enabling and stacking place the layout gives it until then, with nothing drawn
// and no input of its own. Shown, it has its control built and shows that instead; once the
// control is built, it passes a show or hide on to it.
class PreviewStandIn : public QWidget {
    Q_OBJECT
public:
    explicit PreviewStandIn(QWidget* parent);

    // From here a show builds the control: build makes it (with the rest of its preview) and
    // answers it.
    void arm(std::function<QWidget*()> build);
    // The control, built now when it is not yet; nullptr when nothing could be made.
    QWidget* buildNow();
    // The control built in its place; nullptr until then.
    QWidget* built() const { return m_built; }
    // Made: the stand-in hides for good.
    void retire(QWidget* control);

    void setVisible(bool visible) override;

private:
    std::function<QWidget*()> m_build;
    QPointer<QWidget> m_built;
};
