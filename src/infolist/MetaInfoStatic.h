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

    int currfieldnum() const { return m_currfieldnum; }  // the row last described
    const QString& currfieldname() const { return m_currfieldname; }  // its name as passed in

    // Describes row, shown under name; extra is not read.
    void SHowiptcinfo(const QString& name, int row, const QString& extra = QString());

    // The description of row (IPTC rows by their standard name, so renamed rows still match).
    static QString description(const QString& name, int row);

private:
    int m_currfieldnum = 0;
    QString m_currfieldname;
};
