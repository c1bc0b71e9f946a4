#pragma once

#include <QLabel>
#include <QString>

// The field properties window's description of the field clicked in the info list: which
// metadata it belongs to, its official title and dataset or its user-data type, whether it may
// repeat and how repeated values are separated, and how long its value may be.
class MetaInfoStatic : public QLabel {
    Q_OBJECT
public:
    explicit MetaInfoStatic(QWidget* parent = nullptr);

    int currfieldnum = 0;       // the row last described
    QString currfieldname;      // its name as passed in

    // Describes row, shown under name; extra is not read.
    void SHowiptcinfo(const QString& name, int row, const QString& extra = QString());

    // The description of row (IPTC rows by their standard name, so renamed rows still match).
    static QString description(const QString& name, int row);
};
