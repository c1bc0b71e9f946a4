#pragma once

#include <QString>
#include <QWidget>

// The renamer dialog's example: the present and new names of the first two items of the set,
// one below the other (present names grey, new names black). It only stores and draws them.
class Exampleclass : public QWidget {
    Q_OBJECT
public:
    explicit Exampleclass(QWidget* parent = nullptr);

    // Stores the four names and redraws when any differs (letter case included).
    void setText(const QString& present1, const QString& present2, const QString& new1, const QString& new2);

    QString so1;
    QString s1;
    QString so2;
    QString s2;
    int redraws = 0;   // how often a change of the names redrew the canvas

protected:
    void paintEvent(QPaintEvent* event) override;
};
