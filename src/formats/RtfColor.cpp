/*
 * Reads the colour table of an RTF document, looks colours up in both directions and writes the
 * table back. Index 0 stands for the automatic colour, so lookups and output start at 1 and
 * count() is the last usable index.
 */
#include "formats/RtfColor.h"

QColor RtfColor::getcolor(int number) const
{
    if (number >= 1 && number <= count())
        return c[number];
    return QColor(0, 0, 0);
}

bool RtfColor::parse(RtfInput& input)
{
    // The constructor's placeholder goes too: the semicolon that opens a table appends black while
    // all components are still 0 and so fills index 0 again.
    c.clear();
    int red = 0;
    int green = 0;
    int blue = 0;
    QByteArray word;
    int parameter = 0;
    while (!input.eof()) {
        const int byte = input.get();
        if (byte == '{') {
            RtfModule::RtfIgnoreGroup(input);
        } else if (byte == '}') {
            c.append(QColor(red, green, blue));
            return true;
        } else if (byte == ';') {
            c.append(QColor(red, green, blue));
        } else if (byte == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            // Components outside a byte are held to it.
            const int component = qBound(0, parameter, 255);
            if (word.compare("red", Qt::CaseInsensitive) == 0)
                red = component;
            else if (word.compare("green", Qt::CaseInsensitive) == 0)
                green = component;
            else if (word.compare("blue", Qt::CaseInsensitive) == 0)
                blue = component;
        }
    }
    return true;
}

int RtfColor::getid(const QColor& colour) const
{
    // Compares rgb(), so alpha plays no part; of equal colours the lowest index is returned, and 0
    // means none.
    for (qsizetype i = 1; i < c.size(); ++i) {
        if (c[i].rgb() == colour.rgb())
            return static_cast<int>(i);
    }
    return 0;
}

QByteArray RtfColor::getstring() const
{
    QByteArray out = QByteArrayLiteral("{\\colortbl;");
    // The semicolon in the header is the empty entry 0.
    for (qsizetype i = 1; i < c.size(); ++i) {
        out += "\\red" + QByteArray::number(c[i].red()) + "\\green" + QByteArray::number(c[i].green()) + "\\blue"
               + QByteArray::number(c[i].blue()) + ';';
    }
    return out + '}';
}
