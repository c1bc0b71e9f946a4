// The user-data area of the info list: IPTC rows for images, QuickTime user-data rows for
// movies and sound files, rebuilt only when the kind of the item shown changes.
#include "infolist/UserDataRows.h"

#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"

#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/MetaData.h"
#include "metadata/QTUDGlobal.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "text/TextShell.h"

#include <algorithm>
#include <exception>
#include <memory>

using namespace InfoListboxModul;

namespace {

constexpr int kUserDataSpan = 100;        // the area's rows lie strictly between its key and key + 100
constexpr int kFirstIptcRow = 80;
constexpr int kFirstQtudRow = 130;
constexpr int kNoMovie = -1;

const QString kIptcKind = QStringLiteral("IPTC");
const QString kQtudKind = QStringLiteral("QTUD");

bool isKind(const QString& kind)
{
    return currUserDataDisplay.compare(kind, Qt::CaseInsensitive) == 0;
}

// Column 2 holds a row's sort key as text; an empty or non-numeric cell reads as 0.
int userDataKeyOf(const QString& text)
{
    return static_cast<int>(text.toDouble());
}

// A field counts as shown when its entry in EEInfovisible is 0, not when it is set. The second
// bound keeps the index inside the field arrays.
int shownFields(int first, int last)
{
    int count = 0;
    for (int id = first; id <= last && id < kInfoFieldCount; ++id) {
        if (EEInfovisible[std::size_t(id)] == 0)
            ++count;
    }
    return count;
}

}

void UserDataRows::installWriters()
{
    // Fills the table of functions the edit field writes through. The entries capture nothing;
    // those that take the list ask it for its metadata at each call, so the table does not depend
    // on the item shown when it is filled.
    InfoEF::Writers& w = InfoEF::writers();
    w.ZwriteIPTC = [](PopupListbox& list, int dataset, QString& value) {
        return MetaData::ZwriteIPTC(list.metadata(), list.Einfof(), dataset, value);
    };
    w.ZwriteIPTCMulti = [](PopupListbox& list, int dataset, QString& value) {
        return MetaData::ZwriteIPTCMulti(list.metadata(), dataset, value);
    };
    w.ZwriteIPTCdata = [](PopupListbox& list) { return MetaData::ZwriteIPTCdata(list.metadata(), list.Einfof()); };
    w.MIPTCCheckLimitText = &MetaData::MIPTCCheckLimitText;
    // QTLcode is read at the moment of writing, so the text goes to the language selected then,
    // the same code MinfoSub_qtud converts with.
    w.zwriteQTUD = [](const FolderItem& item, int fieldId, const QString& value) {
        return QTUDGlobal::zwriteQTUD(item, fieldId, value, QTLcode);
    };
    // The program's own write: the display takes the item's new stamp and does not read it again.
    w.SetLastUpdateTime = [] { TextShell::current().SetLastUpdateTime(); };
}

// Picks the kind of rows for the item, relabels the area if that kind is not up yet, then fills
// the values and enables editing where writing is allowed. The IPTC test comes first and wins if
// both would match. An item of neither kind, or a nil or missing one, falls back to the IPTC
// labels.
void InfoListbox::MinfoUserData(const FolderItem& item)
{
    try {
        bool iptcHolder = false;
        if (!item.isNil() && item.Exists()) {
            if (MetaData::isIPTCHolder(item)) {
                iptcHolder = true;
                if (!isKind(kIptcKind))
                    MshowIPTC();
                MinfoSub_Iptc();
                if (MetaData::ZisIPTCwritingAllowed(item))
                    setGeditable(QStringLiteral("iptc"));
            } else if (MetaData::isQTUDHolder(item)) {
                if (!isKind(kQtudKind))
                    MshowQTUD();
                MinfoSub_qtud(item);
                if (QTUDGlobal::zisQTUDwritingAllowed(item))
                    setGeditable(QStringLiteral("QTUD"));
            } else if (!isKind(kIptcKind)) {
                MshowIPTC();
            }
        } else if (!isKind(kIptcKind)) {
            MshowIPTC();
        }
        // The values outlive a change of item; without this, the IPTC texts of an earlier image
        // would remain for an item that has none.
        if (!iptcHolder) {
            for (int id = kFirstIptcRow; id <= klastIPTC && id < kInfoFieldCount; ++id)
                m_EEInfo[std::size_t(id)].clear();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MinfoUserData"));
    }
}

void InfoListbox::MopenUserData()
{
    try {
        // Removing, adding and sorting rows can move the view, so the position is taken first and
        // restored at the end.
        const int scroll = ScrollPosition();
        if (m_open[kAreaUserData]) {
            m_open[kAreaUserData] = false;
            GiptcIsOpen = false;
            // The index moves on only when the row stays, because a removal brings the next row to
            // the same index.
            for (int row = 0; row < ListCount();) {
                const int key = userDataKeyOf(Cell(row, 2));
                if (key > m_headerKeys[kAreaUserData] && key < m_headerKeys[kAreaUserData] + kUserDataSpan)
                    RemoveRow(row);
                else
                    ++row;
            }
            sortByKey();
        } else {
            // Set before MinfoUserData runs, since showUserData fills in row labels only while the
            // area is open.
            m_open[kAreaUserData] = true;
            GiptcIsOpen = true;
            // Makes room for the larger of the two kinds; showUserData replaces these rows with
            // the exact number when it runs.
            const int rows = userdatamaxrows();
            for (int n = 1; n <= rows; ++n) {
                // Keys begin three above the header's: a header key of 200 gives 203, 204 and so
                // on, which sort below the header. At most 97 rows fit, as a key of 300 would lie
                // outside the span that removal looks at.
                AddRow(QStringList{QString(), QString(), QString::number(m_headerKeys[kAreaUserData] + 2 + n), QString()});
                model().setCellBold(ListCount() - 1, 0, true);
            }
            // New rows are appended at the end of the list, so they must be sorted under the
            // header before MinfoUserData labels them by position.
            sortByKey();
            MinfoUserData(Einfof());
        }
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenUserData"));
    }
}

void InfoListbox::MshowIPTC()
{
    showUserData(kIptcKind, QStringLiteral("IPTC Data"), kFirstIptcRow, klastIPTC);
}

void InfoListbox::MshowQTUD()
{
    showUserData(kQtudKind, QStringLiteral("QT userdata"), kFirstQtudRow, klastqtud);
}

// Rebuilds the area with one row per shown field of the kind and labels it; the header is
// labelled also while the area is closed.
void InfoListbox::showUserData(const QString& marker, const QString& headerText, int first, int last)
{
    try {
        const int count = shownFields(first, last);
        // Comes before the search for the header, because removing and sorting rows changes row
        // numbers.
        MopenUserDataTemp(count);
        currUserDataDisplay = marker;
        int header = 0;
        for (int row = 0; row < ListCount(); ++row) {
            if (userDataKeyOf(Cell(row, 2)) == m_headerKeys[kAreaUserData]) {
                header = row;
                break;
            }
        }
        if (ListCount() > 0)
            setCell(header, 0, headerText);
        if (!m_open[kAreaUserData])
            return;
        int row = header + 1;
        // Field id and row advance separately: a hidden field moves the id on but takes no row.
        // With 80 and 82 shown and 81 hidden, 82 lands in the second row.
        for (int id = first; row <= header + count && row < ListCount() && id <= last && id < kInfoFieldCount; ++id) {
            if (EEInfovisible[std::size_t(id)] != 0)
                continue;
            setCell(row, 0, EEinfoBezeichner[std::size_t(id)]);
            // Hidden fields break any fixed offset between row and field, so the row records its
            // field id in column 3.
            setCell(row, 3, QString::number(id));
            EEInfoCellType[std::size_t(id)] = kCellUserData;
            ++row;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.showUserData"));
    }
}

// Swaps the rows of the area for count new ones with empty labels; showUserData writes the labels
// afterwards. A closed area has no rows to swap and is left alone.
void InfoListbox::MopenUserDataTemp(int count)
{
    try {
        if (!m_open[kAreaUserData])
            return;
        int scroll = ScrollPosition();
        int removed = 0;
        bool headerAbove = false;
        for (int row = 0; row < ListCount();) {
            const int key = userDataKeyOf(Cell(row, 2));
            if (key > m_headerKeys[kAreaUserData] && key < m_headerKeys[kAreaUserData] + kUserDataSpan) {
                RemoveRow(row);
                ++removed;
                continue;
            }
            // Notes that the header lies above the first visible row, in which case the scroll
            // position follows the change in length: at 30, with 20 rows removed and 12 added, it
            // becomes 22.
            if (key == m_headerKeys[kAreaUserData] && row + 1 < scroll)
                headerAbove = true;
            ++row;
        }
        for (int n = 1; n <= count; ++n) {
            AddRow(QStringList{QString(), QString(), QString::number(m_headerKeys[kAreaUserData] + 2 + n), QString()});
            model().setCellBold(ListCount() - 1, 0, true);
        }
        sortByKey();
        // A rebuild above the first visible row must not move what the user sees.
        if (headerAbove)
            scroll += count - removed;
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenUserDataTemp"));
    }
}

int InfoListbox::countIPTCRows() const
{
    return shownFields(kFirstIptcRow, klastIPTC);
}

int InfoListbox::countQTUDRows() const
{
    return shownFields(kFirstQtudRow, klastqtud);
}

int InfoListbox::userdatamaxrows() const
{
    // Takes the larger count because the rows are added before the item's kind is looked at.
    return std::max(countIPTCRows(), countQTUDRows());
}

void InfoListbox::MinfoSub_Iptc()
{
    const ItemMetadata& shown = metadata();
    // The place in the table decides the field, 80 plus i, while the dataset number is the index
    // into IPTCData; a number past its end gives an empty text.
    for (std::size_t i = 0; i < MetaData::IPTCbezeichner.size(); ++i) {
        const int dataset = MetaData::IPTCbezeichner[i].dataset;
        m_EEInfo[kFirstIptcRow + i] = dataset < MetaData::kIPTCDataSets ? shown.IPTCData[std::size_t(dataset)] : QString();
    }
}

int InfoListbox::MinfoSub_qtud(const FolderItem& item)
{
    try {
        const ItemMetadata& shown = metadata();
        // The metadata held by the list must belong to the item asked for, otherwise the texts of
        // another item would be shown.
        if (item.isNil() || !(shown.item == item))
            return kNoMovie;
        // A result other than 0 is passed on unchanged and no text is taken over.
        if (shown.userDataResult != 0)
            return shown.userDataResult;
        const QList<QByteArray>& texts = shown.userDataTexts;
        // Text i belongs to field 130 plus i, and texts beyond the end of the value array are
        // dropped. The stored bytes are converted by the region in QTLcode, so another region
        // needs another run.
        for (qsizetype i = 0; i < texts.size() && kFirstQtudRow + i < kInfoFieldCount; ++i)
            m_EEInfo[std::size_t(kFirstQtudRow + i)] = TextUtilitiesModul::ConvertfromQTUD(texts[i], QTLcode);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MinfoSub_qtud"));
        return kNoMovie;
    }
}
