#pragma once

#include "multimedia/Picture.h"
#include "preview/TembryImagedescription.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ImageInfoCanvas;
class ImageInfoClient;
class LiveMagni;
class QLabel;
class QPushButton;
class TTBevelbutton;

// Listens to every mouse press in the view's window, its controls included: any of them closes
// the info window; the press itself goes on as usual.
class carbonWinEv : public QObject {
    Q_OBJECT
public:
    carbonWinEv(ImageInfoClient* ssc, QWidget* window, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ImageInfoClient* m_ssc;
    QPointer<QWidget> m_window;
};

// "Magnifier": the frameless floating panel beside a picture view with the image's
// measurements, the colour under the pointer and the live loupe.
class IMageinfoWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 303;
    static constexpr int kHeight = 153;

    explicit IMageinfoWin(QWidget* viewWindow = nullptr);
    ~IMageinfoWin() override;


    // Places the window with its top-left corner at (x, y) in screen coordinates where the
    // screen has room for it, else beside the view's window (pulled back onto the screen it
    // would cover the picture it measures), shows it and starts listening to the view's window.
    void showinfo(int x, int y, ImageInfoClient* view, QWidget* viewWindow);
    void update();
    // Loads one refresh into the controls; factor: the loupe's factor in use.
    void set(const QColor& color, const std::optional<TembryImagedescription>& idc, const PictureRef& lupe,
             bool original, int x, int y, double factor);

    // Closing more than once is harmless.
    void closeWindow();

    ImageInfoCanvas* c1() const { return m_c1; }
    void setC1(ImageInfoCanvas* value) { m_c1 = value; }
    LiveMagni* c2() const { return m_c2; }
    QLabel* pos() const { return m_pos; }
    void setPos(QLabel* value) { m_pos = value; }
    QLabel* fac() const { return m_fac; }
    TTBevelbutton* source() const { return m_source; }
    void setSource(TTBevelbutton* value) { m_source = value; }
    QPushButton* minus() const { return m_minus; }
    QPushButton* plus() const { return m_plus; }
    TTBevelbutton* ori() const { return m_ori; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where showinfo puts the window whose corner it was given.
    QPoint placeFor(QPoint corner, const QWidget* viewWindow) const;
    void layOut();
    void stepFactor(int by);
    bool m_closing = false;

    ImageInfoClient* m_ssc = nullptr;
    carbonWinEv* m_cwe = nullptr;
    ImageInfoCanvas* m_c1 = nullptr;
    LiveMagni* m_c2 = nullptr;
    QLabel* m_pos = nullptr;
    QLabel* m_fac = nullptr;
    TTBevelbutton* m_source = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    TTBevelbutton* m_ori = nullptr;
};
