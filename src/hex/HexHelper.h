#pragma once

#include "hex/HexValues.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class HexEdit;

// The side panel over the hex view: the bytes at the cursor as byte, character, bits, 16- and
// 32-bit values signed and unsigned, and a length-prefixed or zero-terminated string. A click
// on a value shows it selected in the value field (field 4) to be copied.
class HexHelper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxString = 50;

    explicit HexHelper(QWidget* parent = nullptr);
    ~HexHelper() override;

    QPointer<HexEdit> myHexEditor;
    std::array<QPointer<QWidget>, 5> helpfield;
    QString stringtype = QStringLiteral("PString");

    // The values at the cursor; kept only while the panel is visible. Hides the value field.
    void showinfo(const HexValues& values);
    // The texts the panel shows, by row: byte, short, long; character, ushort, ulong; bits, string.
    struct Texts {
        QString byte, shortValue, longValue, character, ushortValue, ulongValue, bits, string;
    };
    const Texts& texts() const { return m_texts; }
    // A string type chosen from the menu (also the one already checked): decodes again.
    void chooseStringType(const QString& type);
    void showMenu(const QPoint& global);
    // The click rules; true when a value area was hit.
    bool clickAt(int x, int y);
    // The value field over a value area.
    void showEF(int x, int y, int width, const QString& text);
    // Widens the position field (field 1) where a position of digits digits would not show whole;
    // the labels, fields, buttons and box after it in the top row move along by as much.
    void fitPosition(int digits);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void hideValueField();

    Texts m_texts;
    std::vector<std::pair<QPointer<QWidget>, int>> m_designX;   // the top row as the window made it
    int m_designWidth = 0;            // the position field's own width
    int m_shift = 0;                  // how far what follows the position field moved
};
