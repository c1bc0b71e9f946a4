/*
 * Builds the explanatory text for one row of the info list and shows it in a word-wrapped label.
 * SHowiptcinfo remembers the row and name, then passes them to the static description, which
 * chooses by row range between IPTC fields, QuickTime user data and a general hint. IPTC rows are
 * looked up by their built-in label, so the label tables and range ends that
 * MetaStd::SetStandardbezeichner fills must be ready before a description is asked for.
 */
#include "infolist/MetaInfoStatic.h"

#include "formats/MacRoman.h"
#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "metadata/TembryMovieManager.h"
#include "settings/Masse.h"

#include <QByteArray>
#include <QFont>
#include <QPalette>

#include <exception>

namespace {

// These first rows must agree with kFirstIptcField and kFirstQtudField in MetaStd.cpp, which place
// the labels from the same numbers.
constexpr int infoKFirstIptcRow = 80;
constexpr int infoKFirstQtudRow = 130;
constexpr int infoKQtudMaxChars = 255;
const QChar infoCR(13);
const QChar infoQ(34);

struct infoIptcField {
    const char* standardName;
    const char* title;
    int dataset;
    int maxChars;   // 0: the urgency note instead
    bool multiple;
    bool warning;
};
// Found by standardName, so the order is free, but each name must equal the built-in label apart
// from case; a field whose label has no match here is described as "-". Only title reaches the
// user.
const infoIptcField infoKIptcFields[] = {
    {"Caption", "Caption", 120, 2000, false, false},
    {"Writer", "Writer", 122, 32, true, true},
    {"Headline", "Headline", 105, 256, false, false},
    {"Instructions", "Special Instructions", 40, 256, false, false},
    {"Keywords", "Keywords", 25, 64, true, false},
    {"Category", "Category", 15, 3, false, false},
    {"Sup. Category", "Supplemental Category", 20, 32, true, false},
    {"Urgency", "Urgency", 10, 0, false, false},
    {"By-Line", "By-line", 80, 32, true, true},
    {"By-Line Title", "By-line title", 85, 32, true, true},
    {"Credit", "Credit", 110, 32, false, false},
    {"Source", "Source", 115, 32, false, false},
    {"Object Name", "Object Name", 5, 64, false, false},
    {"Date Created", "Date Created", 55, 8, false, false},
    {"City", "City", 90, 32, false, false},
    {"Prov./State", "Province/State", 95, 32, false, false},
    {"Country", "Country/Primary Location Name", 101, 64, false, false},
    {"O .Trans. Ref.", "Original Transmission Reference", 103, 32, false, false},
    {"Copyright", "Copyright Notice", 116, 128, false, false},
    {"URL", "URL", 130, 256, false, false},
};

const QString infoKUrgencyNote = QStringLiteral("Numbers from 1 to 8, 5 means \"normal\".");

QString infoTypeText(std::uint32_t type)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(type >> (24 - 8 * i));
    return MacRoman::decode(bytes);
}

}

MetaInfoStatic::MetaInfoStatic(QWidget* parent)
    : QLabel(parent)
{
    QFont font(Masse::EsystemFont);
    font.setPointSize(Masse::Esystemfontsize);
    setFont(font);
    setWordWrap(true);
}

QString MetaInfoStatic::description(const QString& name, int row)
{
    QString heading;
    QString titleLine;
    bool multiple = false;
    bool warning = false;
    int maxChars = 0;
    bool urgency = false;
    if (row >= infoKFirstIptcRow && row <= InfoListboxModul::klastIPTC) {
        // A row beyond the label table gets an empty name, which matches no entry and ends in "-"
        // instead of reading past the array.
        const QString standard = row < static_cast<int>(InfoListboxModul::EEinfoBezeichnerStandard.size())
                                     ? InfoListboxModul::EEinfoBezeichnerStandard[row]
                                     : QString();
        for (const infoIptcField& field : infoKIptcFields) {
            if (standard.compare(QLatin1String(field.standardName), Qt::CaseInsensitive) != 0)
                continue;
            heading = QStringLiteral("Meta data IPTC");
            titleLine = QStringLiteral("( %1, # %2 )").arg(QLatin1String(field.title)).arg(field.dataset);
            multiple = field.multiple;
            warning = field.warning;
            maxChars = field.maxChars;
            urgency = field.maxChars == 0;
            break;
        }
        if (heading.isEmpty())
            return QStringLiteral("-");
    } else if (row >= infoKFirstQtudRow && row <= InfoListboxModul::klastqtud) {
        heading = QStringLiteral("Meta data QT user data");
        // Row 132 gives index 2. If the tag table is shorter than the row range, titleLine stays
        // empty and its line is left out below.
        const auto index = static_cast<std::size_t>(row - infoKFirstQtudRow);
        if (index < TembryMovieManager::QTUDTags.size())
            titleLine = QStringLiteral("User data type: ") + infoTypeText(TembryMovieManager::QTUDTags[index]);
        multiple = true;
        maxChars = infoKQtudMaxChars;
    } else {
        return QStringLiteral("Click on a Quicktime or IPTC field to get information");
    }

    // For a Keywords row named Tags this gives the heading, "Tags" in quotes, ( Keywords, # 25 ),
    // the lines on repetition and separator, and Max char: 64. The two switches and the limit set
    // above decide which parts appear.
    QString text = heading + QStringLiteral(": ") + infoCR + infoCR;
    if (!name.isEmpty())
        text += infoQ + name + infoQ + infoCR;
    if (!titleLine.isEmpty())
        text += titleLine + infoCR + infoCR;
    if (multiple) {
        text += QStringLiteral("Multiple occurence possible: Yes") + infoCR;
        if (warning)
            text += QStringLiteral("(Some Applications do not support multiple occurences in this field!)") + infoCR;
        text += QStringLiteral("Separator: ") + infoQ + QStringLiteral(", ") + infoQ + QStringLiteral("  ( comma+space )") + infoCR + infoCR;
        text += QStringLiteral("(Return will be converted)") + infoCR + infoCR;
    }
    if (urgency)
        text += infoKUrgencyNote + infoCR;
    else if (maxChars != 0)
        text += QStringLiteral("Max char: ") + QString::number(maxChars) + infoCR;
    return text;
}

void MetaInfoStatic::SHowiptcinfo(const QString& name, int row, const QString& extra)
{
    Q_UNUSED(extra)
    try {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        // Stored before the text is built, so both already name the new row if building the
        // description throws and the label keeps its old text.
        m_currfieldnum = row;
        m_currfieldname = name;
        // The label breaks lines at newlines; the description keeps its carriage returns.
        setText(description(name, row).replace(QChar(13), QChar(10)));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaInfoStatic.SHowiptcinfo"));
    }
}
