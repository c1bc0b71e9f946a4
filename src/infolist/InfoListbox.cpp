/*
 * Builds the info list's rows and fills them with the facts of the shown item or selection. A row
 * has four columns: label, value, sort key and field id. Mopen lays down the area headers with
 * keys from EEsorting, and the openers add or remove field rows, mostly through toggleArea. The
 * Minfo methods write texts into m_EEInfo by field id, and mfillcells copies them into the value
 * column. Mopen must therefore run before an area is opened, and mfillcells after m_EEInfo has
 * changed.
 */
#include "infolist/InfoListbox.h"

#include "filesystem/ItemIcons.h"
#include "filesystem/Labels.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/globalrunning.h"
#include "infolist/FolderSizeCount.h"
#include "infolist/InfoCellPainting.h"
#include "infolist/InfoListShell.h"
#include "infolist/MultiSelectionSummary.h"
#include "infolist/SizeTexts.h"
#include "infolist/StandardInfoRows.h"
#include "infolist/VolumeInfoRows.h"
#include "metadata/MetaData.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"

#include <QDir>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

using namespace InfoListboxModul;

namespace {

constexpr int kLabelColumnWidth = 93;
constexpr int kScrollBarAllowance = 16;   // the value column leaves room for the scroll bar
// Rows opened through toggleArea must stay inside this span, as closing finds them by it. Exif
// reaches furthest: field 227 with offset -196 lies at key + 31.
constexpr int kAreaSpan = 100;            // an area's rows lie strictly between its key and key + 100
constexpr int kPathFields = 10;           // the path header and nine levels below it
constexpr int kDeepestPath = 4096;        // a walk up that never ends is a broken file system

// The key of a row as its column 2 holds it.
double rowKey(const QString& text)
{
    // A text that is no number gives 0 and so sorts before the positive keys.
    return text.toDouble();
}

// Labels as shaped in a font at a resolution, kept for the program's run: every list and every
// rebuild with that font shapes each label once, and a renamed label is shaped anew.
struct MeasuredFont {
    QFont font;
    // The same font measures differently at another resolution, so the resolution is part of the
    // key.
    qreal dpi;
    bool operator==(const MeasuredFont& other) const { return dpi == other.dpi && font == other.font; }
};

size_t qHash(const MeasuredFont& key, size_t seed = 0)
{
    // Hashes exactly what operator== compares; a member added to one must go into the other, or
    // equal keys could land apart.
    return qHashMulti(seed, key.font, key.dpi);
}

// The reference points into the static hash, and a call for another font may move its entries, so
// use it up before calling again.
QHash<QString, int>& measuredLabels(const QFont& font, qreal dpi)
{
    static QHash<MeasuredFont, QHash<QString, int>> byFont;
    return byFont[MeasuredFont{font, dpi}];
}

}

InfoListbox::InfoListbox(QWidget* parent) : PopupListbox(parent), fct(new FolderSizeCount(this))
{
    connectCellEvents();
    EstopSizecal = [this] { StopSizeCalc(); };
    // The size arrives later, when the count reports it. It is kept in field 9 and written
    // straight into the row with that id; with the info area closed no row matches and only the
    // stored text changes.
    connect(fct, &FolderSizeCount::sizeText, this, [this](const QString& text) {
        m_EEInfo[9] = text;
        // Only the Size row changes; the other values stay as the refresh left them.
        for (int row = 0; row < ListCount(); ++row) {
            if (Cell(row, 3) == QLatin1String("9"))
                setCell(row, 1, text);
        }
    });
    followSettings();
}

InfoListbox::~InfoListbox() = default;

void InfoListbox::followSettings()
{
    SettingsModel::follow(this, {&Masse::Stored::EinfoFontsize}, [this] { showInfoFont(*this); });
    SettingsModel::follow(this,
                          {&Masse::Stored::Einfoleft, &Masse::Stored::EInfoShowLInes,
                           &Masse::Stored::Eusedarkercolorincol0},
                          [this] { setAlignment(); });
}

void InfoListbox::showInfoFont(Listbox& view)
{
    // Font size setting 2 takes Esystemfontsize, and other values take esystemfontsizeS.
    ControlFonts::setTextSize(&view, Masse::EinfoFontsize == 2 ? Masse::Esystemfontsize : Masse::esystemfontsizeS);
    // No height before the rows were counted at start.
    if (InfoListboxModul::EEinfoRowHeight2 > 0)
        view.setDefaultRowHeight(InfoListboxModul::EEinfoRowHeight2);
}

// The rows ordered by the numeric value of their key; rows with equal keys keep their order.
void InfoListbox::sortByKey()
{
    // Compared as numbers because as text "1000" would come before "300" and areas would mix.
    model().Sort(2, [](const QStringList& a, const QStringList& b, int column) {
        const double x = rowKey(a.value(column));
        const double y = rowKey(b.value(column));
        return x < y ? -1 : (x > y ? 1 : 0);
    });
}

// Starts from no rows and writes one header per present area. m_open is left as it was, so when
// areas were open, MopenClose has to follow to lay their rows down again.
void InfoListbox::Mopen()
{
    try {
        setrowheight();
        setColumnCount(4);
        DeleteAllRows();
        setPopupcell(1);
        // Slots begin at -1, the answer headerKey gives for an unknown area, so no key of an
        // earlier order stays behind.
        m_headerKeys.fill(-1);
        m_headerKeys[kAreaQTUD] = EEsorting[kAreaQTUD];
        for (const InfoHeader& header : kInfoHeaders)
            m_headerKeys[header.area] = EEsorting[header.area];
        setAlignment();
        ControlFonts::setTextSize(this, Masse::EinfoFontsize == 2 ? Masse::Esystemfontsize : Masse::esystemfontsizeS);
        ControlFonts::setTextFont(this, Masse::EsystemFont);
        m_Columnwidth0 = labelColumnWidth();
        // Runs parallel to kInfoHeaders by index. A header added or moved there needs its flag at
        // the same place here, and a missing flag would be read past the end.
        const bool present[] = {true, true, EEspecial1, EEspecial2, EEExif, EEpath, EEperm, true};
        for (std::size_t i = 0; i < kInfoHeaders.size(); ++i) {
            if (!present[i])
                continue;
            const InfoHeader& header = kInfoHeaders[i];
            // The last column gives the header a field id of its own, through which mfillcells can
            // show a value beside it, as Path does with the whole path.
            AddRow(QStringList{QString::fromLatin1(header.text), QString(), QString::number(headerKey(header.area)),
                               QString::number(header.fieldId)});
        }
        sortByKey();
        Mbold();
        SetColumnwidths();
        // Sent last, so that receivers find the rows sorted and the widths set.
        emit headersBuilt();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mopen"));
    }
}

int InfoListbox::headerKey(int area) const
{
    return area >= 0 && std::size_t(area) < kAreaSlots ? m_headerKeys[std::size_t(area)] : -1;
}

bool InfoListbox::isOpen(int area) const
{
    return area >= 0 && std::size_t(area) < kAreaSlots && m_open[std::size_t(area)];
}

namespace {

// The movie bit of FileKind: a movie's rows 12 to 14 take the movie's labels once its facts
// were read for the item shown.
int movieKind(const ItemMetadata& shown, const FolderItem& item)
{
    constexpr int kMovie = 0x4000;
    // The metadata may still be those of an item shown before, so they count only when their item
    // is this one.
    return !item.isNil() && shown.item == item && !shown.special.SDDuration.isEmpty() ? kMovie : 0;
}

}

// Refreshes the values for the current item or selection; the rows stay. With keepMetadata the
// changed mark is left alone and the user data, special and Exif fields are not filled here; for a
// single item MinfoMetadata can fill them.
void InfoListbox::Minfo(bool keepMetadata, bool groupEditing)
{
    try {
        globalrunning::ccc(QStringLiteral("==========ScrollPosition ") + QString::number(ScrollPosition()));
        setIptcmulti(groupEditing);
        setGeditable(QString());
        const FolderItem f = Einfof();
        m_glab = 0;
        m_isvolume = false;
        m_EpathIcon.clear();
        m_Epatharray.clear();
        m_EpathIconlen = -1;
        m_EXIFThumbnail.reset();
        m_FileKind = 0;
        // A count started for the item shown before must not post into the rows shown now.
        fct->renewStamp();
        if (!f.isNil() || EinfoMulti()) {
            if (!keepMetadata)
                Mnewfile();
            // Emptied first because a filler may return early: MinfoPerm leaves its fields
            // untouched for an item that does not exist, which would otherwise show the earlier
            // item's rights.
            m_EEInfo.fill(QString());
            if (EinfoMulti()) {
                multIinfo();
                seticonbox(FolderItem());
            } else {
                MStandardinfo();
                setCheckboxesvalues(false);
                MinfoPath(f);
                MinfoVol();
                seticonbox(f);
                MinfoPerm();
                if (!keepMetadata) {
                    MinfoUserData(f);
                    MinfoReadAreas();
                }
            }
            // The cells are filled before the count starts, since its result goes into the Size
            // row on its own, without another mfillcells.
            mfillcells();
            if (countsSize())
                calcSize(true);
        } else {
            Mnewfile();
            setCheckboxesvalues(false);
            seticonbox(FolderItem());
            m_EEInfo.fill(QString());
            mfillcells();
        }
        // Editing was switched off at the start, so it is given back only here, once the values
        // stand.
        if (iptcmulti())
            setGeditable(QStringLiteral("iptc"));
        setDefaultRowHeight(DefaultRowHeight());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Minfo"));
    }
}

// A closed special area is skipped without loss, because Mopenspecial and MopenSpecial2 read their
// fields again on opening. Exif is filled open or closed.
void InfoListbox::MinfoReadAreas()
{
    if (m_open[kAreaSpecial])
        Minfospecial1();
    if (m_open[kAreaIncludes])
        Minfospecial2();
    MinfoExif();
}

// Adds what the metadata hold to a list already filled by Minfo, without emptying it.
void InfoListbox::MinfoMetadata()
{
    try {
        // Metadata of another item, such as a reading that ends after the selection moved on, are
        // ignored.
        if (EinfoMulti() || Einfof().isNil() || !(metadata().item == Einfof()))
            return;
        StandardInfoRows::MspecialRows(metadata().special, m_EEInfo);
        m_FileKind |= movieKind(metadata(), Einfof());
        // IPTC goes first: an item that can hold both kinds shows only its IPTC fields.
        if (Einfof().Exists() && MetaData::isIPTCHolder(Einfof()))
            MinfoSub_Iptc();
        else if (Einfof().Exists() && MetaData::isQTUDHolder(Einfof()))
            MinfoSub_qtud(Einfof());
        MinfoReadAreas();
        mfillcells();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MinfoMetadata"));
    }
}

// Puts back the rows of open areas after Mopen has removed them. With the rows still in place they
// would appear twice; aufzu is the one for that case.
void InfoListbox::MopenClose()
{
    try {
        currUserDataDisplay.clear();
        for (const Area& area : areas()) {
            if (m_open[area.area]) {
                // The opener is a toggle, so the flag must say closed for it to add rows.
                m_open[area.area] = false;
                (this->*area.opener)();
            }
        }
        mfillcells();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenClose"));
    }
}

// Brings this list in line with the module flags, which lists share. With the module flag set and
// the list's area closed, one toggle opens it and sets the flag to the value it already had.
void InfoListbox::MopenCloseSUB()
{
    try {
        currUserDataDisplay.clear();
        for (const Area& area : areas()) {
            if (m_open[area.area] != *area.moduleFlag)
                (this->*area.opener)();
        }
        mfillcells();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenCloseSUB"));
    }
}

// The areas in the order the restorers and the field view's rebuild go through them.
const std::array<InfoListbox::Area, 8>& InfoListbox::areas()
{
    // Pairs each area's shared flag with its opener. kAreaQTUD is left out, as it has nothing to
    // toggle, and an area added here also needs its line in kAreasByKey.
    static const std::array<Area, 8> kAreas{{
        {kAreaInfo, &ginfoisopen, &InfoListbox::Mopeninfo},
        {kAreaSpecial, &Gspecialisopen, &InfoListbox::Mopenspecial},
        {kAreaIncludes, &Gspecial2isopen, &InfoListbox::MopenSpecial2},
        {kAreaUserData, &GiptcIsOpen, &InfoListbox::MopenUserData},
        {kAreaExif, &GExifisopen, &InfoListbox::MopenEXIF},
        {kAreaPath, &Gpathisopen, &InfoListbox::MopeninfoPath},
        {kAreaPermissions, &gpermisopen, &InfoListbox::MopenPermission},
        {kAreaVolume, &GVolisopen, &InfoListbox::MopenVol},
    }};
    return kAreas;
}

// Carries the texts from m_EEInfo into the value column by field id: a row with id 9 gets
// m_EEInfo[9]. Rows without an id are emptied.
void InfoListbox::mfillcells()
{
    try {
        for (int row = 0; row < ListCount(); ++row) {
            const QString id = Cell(row, 3);
            if (id.isEmpty()) {
                setCell(row, 1, QString());
                continue;
            }
            // The halves of the type and creator row (2001, 2002) lie past the values: empty.
            const double number = std::floor(id.toDouble());
            // EEinfolen is the last usable field and itself included, while kInfoFieldCount keeps
            // the index inside the array.
            const bool inRange = number >= 0 && number <= EEinfolen && number < kInfoFieldCount;
            setCell(row, 1, inRange ? m_EEInfo[static_cast<std::size_t>(number)] : QString());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.mfillcells"));
    }
}

void InfoListbox::Mbold()
{
    // The whole column is marked, not just the new rows, so callers need not know where an opener
    // added them.
    for (int row = 0; row < ListCount(); ++row)
        model().setCellBold(row, 0, true);
}

void InfoListbox::Mresize()
{
    SetColumnwidths();
}

void InfoListbox::Mnewfile()
{
    // Only the changed mark is reset; the metadata themselves stay.
    metadata().FileHasBeenChanged = 0;
}

// Finds the width for the longest label, fixed, header or field name, and leaves the limits to
// InfoCellPainting.
int InfoListbox::labelColumnWidth() const
{
    // Labels are drawn bold; a field renamed by the user counts as well as the built-in ones.
    // Shaping them is most of the start's text work, so each is shaped once per font, the same
    // label repeated is not shaped again, and a label that already fills the widest column
    // ends the search.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QHash<QString, int>& measured = measuredLabels(bold, metrics.fontDpi());
    // A huge width asks for the column's upper limit; half the largest int leaves room should a
    // margin be added to it.
    const int widestColumn = InfoCellPainting::labelColumnWidth(std::numeric_limits<int>::max() / 2, kLabelColumnWidth);
    int widest = 0;
    const auto measure = [&](const QString& label) {
        if (label.isEmpty())
            return false;
        auto known = measured.constFind(label);
        if (known == measured.cend())
            known = measured.insert(label, metrics.horizontalAdvance(label));
        widest = std::max(widest, *known);
        // True means the column has reached its limit, so no further label can widen it.
        return InfoCellPainting::labelColumnWidth(widest, kLabelColumnWidth) == widestColumn;
    };
    for (const QString& label : InfoCellPainting::fixedLabels()) {
        if (measure(label))
            return widestColumn;
    }
    for (const InfoHeader& header : kInfoHeaders) {
        if (measure(QString::fromLatin1(header.text)))
            return widestColumn;
    }
    for (const QString& label : EEinfoBezeichner) {
        if (measure(label))
            return widestColumn;
    }
    return InfoCellPainting::labelColumnWidth(widest, kLabelColumnWidth);
}

void InfoListbox::SetColumnwidths()
{
    // Before Mopen has measured the labels there is no width yet, so the fixed one stands in.
    if (m_Columnwidth0 <= 0)
        m_Columnwidth0 = kLabelColumnWidth;
    // For a width of 400 and a label column of 93 this gives 400 - 93 - 16 = 291. A list narrower
    // than label and scroll bar gets 0 instead of a negative width.
    m_Columnwidth1 = std::max(0, width() - m_Columnwidth0 - kScrollBarAllowance);
    // The sort key and field id columns get width 0: the code needs them, the user does not see
    // them.
    setColumnWidths(QStringLiteral("%1,%2,0,0").arg(m_Columnwidth0).arg(m_Columnwidth1));
    globalrunning::ccc(QStringLiteral("••••••••setcolumnwidth"));
}

// Opening adds a row per shown field of the area under its header, closing removes every row
// keyed inside the area. Answers whether the area is open now.
bool InfoListbox::toggleArea(InfoArea area, bool& moduleFlag, int first, int last, int keyOffset, bool labels)
{
    bool& listFlag = m_open[area];
    const int header = m_headerKeys[area];
    if (listFlag) {
        listFlag = false;
        moduleFlag = false;
        // After a removal the next row moves up to the same index, so the row number advances only
        // when nothing was removed.
        for (int row = 0; row < ListCount();) {
            const double key = rowKey(Cell(row, 2));
            // Strictly greater keeps the header itself in the list.
            if (key > header && key < header + kAreaSpan)
                RemoveRow(row);
            else
                ++row;
        }
        return false;
    }
    listFlag = true;
    moduleFlag = true;
    // The second limit guards the arrays, should the last id lie beyond them.
    for (int n = first; n <= last && n < kInfoFieldCount; ++n) {
        // 0 means shown; a field with another value gets no row.
        if (EEInfovisible[n] != 0)
            continue;
        // With header key 300, field 20 and offset -16 the row's key is 304. New rows are added
        // without regard to their place, so the caller must sort.
        AddRow(QStringList{labels ? EEinfoBezeichner[n] : QString(), QString(), QString::number(header + n + keyOffset),
                           QString::number(n)});
    }
    return true;
}

// Like the openers after it, it changes rows and values but not the value cells; the caller runs
// mfillcells once it is done.
void InfoListbox::Mopeninfo()
{
    try {
        // Adding, removing and sorting rows can move the view, so the position is taken first and
        // set again at the end.
        const int scroll = ScrollPosition();
        if (toggleArea(kAreaInfo, ginfoisopen, 2, 19, 5, true)) {
            for (int n = 2; n <= 19; ++n)
                EEInfoCellType[n] = standardCellType(n);
            Mbold();
            MStandardinfo();
            // The standard rows just wrote " Calculating..." into the Size row: a count must say
            // how it ends, so the shown folder is counted again.
            if (!EinfoMulti() && countsSize())
                calcSize(true);
        }
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mopeninfo"));
    }
}

void InfoListbox::Mopenspecial()
{
    try {
        const int scroll = ScrollPosition();
        // Fields 20 to 27 get the header's key plus 4 to 11.
        if (toggleArea(kAreaSpecial, Gspecialisopen, 20, 27, -16, true)) {
            Mbold();
            Minfospecial1();
        }
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mopenspecial"));
    }
}

void InfoListbox::MopenSpecial2()
{
    try {
        const int scroll = ScrollPosition();
        if (toggleArea(kAreaIncludes, Gspecial2isopen, 30, 39, -26, true)) {
            Mbold();
            Minfospecial2();
        }
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenSpecial2"));
    }
}

void InfoListbox::MopenEXIF()
{
    try {
        const int scroll = ScrollPosition();
        if (toggleArea(kAreaExif, GExifisopen, 200, 227, -196, true)) {
            Mbold();
            MinfoExif();
        }
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenEXIF"));
    }
}

void InfoListbox::MopeninfoPath()
{
    try {
        const int scroll = ScrollPosition();
        // Field 70 belongs to the header, so the rows start at 71, at key + 2. They carry no
        // label, only the folder's name as value.
        toggleArea(kAreaPath, Gpathisopen, 71, 79, -69, false);
        sortByKey();
        // Closed too: the header then shows the whole path.
        if (EinfoMulti()) {
            // A selection without a common folder gives no path, and the fields stay as they are.
            if (const std::optional<FolderItem> folder = MultiSelectionSummary::multi_getPath(EinfofArray()))
                MinfoPath(*folder);
        } else {
            MinfoPath(Einfof());
        }
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopeninfoPath"));
    }
}

void InfoListbox::MopenPermission()
{
    try {
        const int scroll = ScrollPosition();
        const bool opened = toggleArea(kAreaPermissions, gpermisopen, 44, 48, -40, true);
        Mbold();
        // Asked again on opening because Minfo, with the area closed, asked with kind 0, which
        // leaves out the owner's and group's names.
        if (opened)
            MinfoPerm();
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenPermission"));
    }
}

void InfoListbox::MopenVol()
{
    try {
        const int scroll = ScrollPosition();
        // Until klastvol is set, 187 stands in, which puts the last row at key + 20.
        if (toggleArea(kAreaVolume, GVolisopen, 171, klastvol > 0 ? klastvol : 187, -167, true)) {
            Mbold();
            MinfoVol();
        }
        sortByKey();
        setScrollPosition(scroll);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MopenVol"));
    }
}

void InfoListbox::MStandardinfo()
{
    try {
        StandardInfoRows::ItemState state;
        // Label, label colour and file kind go in and come back, perhaps changed; the volume mark
        // and path string only come back.
        state.glab = m_glab;
        state.labelc = m_labelc;
        state.FileKind = m_FileKind;
        StandardInfoRows::MStandardinfo(Einfof(), metadata().special, &InfoListboxModul::Msizestring, m_EEInfo, state);
        m_isvolume = state.isvolume;
        // The movie bit is added afterwards, because it depends on the metadata belonging to this
        // item.
        m_FileKind = state.FileKind | movieKind(metadata(), Einfof());
        m_glab = state.glab;
        m_labelc = state.labelc;
        m_Epathstring = state.Epathstring;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MStandardinfo"));
    }
}

void InfoListbox::MinfoVol()
{
    VolumeInfoRows::MinfoVol(Einfof(), m_open[kAreaVolume], m_EEInfo);
}

void InfoListbox::Minfospecial1()
{
    const SpecialData& special = metadata().special;
    // The place in this table decides the field: the first text goes to 20, the eighth to 27.
    // Inserting one in the middle would shift the others under wrong labels.
    const QString* const texts[] = {&special.SDTitle,  &special.SDCreationDate, &special.SDCreator,
                              &special.SDSoftware, &special.SDModel,    &special.SDFor,
                              &special.SDHostComputer, &special.SDTargetPrinter};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        m_EEInfo[20 + i] = *texts[i];
}

void InfoListbox::Minfospecial2()
{
    const SpecialData& special = metadata().special;
    const QString* const texts[] = {&special.SDfilesIncluded,          &special.SDDocumentFonts,
                              &special.SDDocumentNeededFonts,    &special.SDDocumentSuppliedFonts,
                              &special.SDDocumentProcessColors,  &special.SDDocumentCustomColors,
                              &special.SDCMYKCustomColor,        &special.SDDocumentResources,
                              &special.SDDocumentNeededResources, &special.SDDocumentSuppliedResources};
    // Ten texts for fields 30 to 39, in the order of their labels.
    for (std::size_t i = 0; i < std::size(texts); ++i)
        m_EEInfo[30 + i] = *texts[i];
}

void InfoListbox::MinfoExif()
{
    const SpecialData& special = metadata().special;
    const QString* const texts[] = {
        &special.SDExifmakerstring,  &special.SDExifversion,      &special.SDdateTimeOriginal,
        &special.SDdateTimedigitized, &special.SDExposuretime,    &special.SDFNumber,
        &special.SDExposureBias,     &special.SDExposureProgramm, &special.SDExposureIndex,
        &special.SDLensfocalLenght,  &special.SDMeteringMode,     &special.SDFlash,
        &special.SDBrightness,       &special.SDLightsource,      &special.SDSubjectDistance,
        &special.SDSensingMethod,    &special.SDISOspeedrating,   &special.SDcustomimageprocessing,
        &special.SDExposuremode,     &special.SDWhiteBallance,    &special.SDdigitalzoomration,
        &special.SDfocallenghtin35mm, &special.SDsceencapturetype, &special.SDgaincontrol,
        &special.SDcontrast,         &special.SDsaturation,       &special.SDsharpness,
        &special.SDsubjectdistancerange};
    // The 28 texts fill fields 200 to 227, the range MopenEXIF opens; SDFlash, at index 11, lands
    // in 211.
    for (std::size_t i = 0; i < std::size(texts); ++i)
        m_EEInfo[200 + i] = *texts[i];
}

// Walks from the item up to the home folder or the top, collecting names from the inside out. An
// open area gets one field per level, a closed one the whole path in field 70. A nil item gives an
// empty path.
void InfoListbox::MinfoPath(const FolderItem& p0)
{
    try {
        QStringList names;
        QList<FolderItem> items;
        QList<PictureRef> icons;
        if (!p0.isNil()) {
            // The home folder as it is named and as it truly lies, should a link lead to it.
            const FolderItem home = FolderItem::fromPath(QDir::homePath());
            const FolderItem trueHome = FolderItem::fromPath(QDir(QDir::homePath()).canonicalPath());
            // The walk may stop at home only for an item on the same volume; elsewhere it goes up
            // to the top.
            const bool onHomeVolume = !trueHome.isNil() && p0.MacVRefNum() == trueHome.MacVRefNum();
            FolderItem p = p0;
            for (int depth = 0; !p.isNil() && depth < kDeepestPath; ++depth) {
                names.append(p.DisplayName());
                items.append(p);
                if (const PictureRef icon = FolderitemExt::GetIsicon(p, 12, 0, 0, true, Masse::gBGColor))
                    icons.append(FileTypes::simpleResizePicture(icon, 12));
                // Tested after the append, so the home folder itself is the outermost level shown.
                if (onHomeVolume && (p == home || p == trueHome))
                    break;
                p = p.Parent();
            }
        }
        if (m_open[kAreaPath]) {
            m_EEInfo[70].clear();
            m_EpathIcon = QList<PictureRef>(icons.rbegin(), icons.rend());
            m_EpathIconlen = static_cast<int>(icons.size()) - 1;
            m_Epatharray = QList<FolderItem>(items.rbegin(), items.rend());
            // Holds the last index, not the count: three levels give 2, an empty path gives -1.
            m_Epatharraylen = static_cast<int>(items.size()) - 1;
            for (int i = 0; i < kPathFields; ++i) {
                // Turns the order round. For a.txt in Docs in me, i = 0 reads name 2 and puts
                // "me/" into field 70, "Docs/" follows in 71 and "a.txt" in 72; from i = 3 on the
                // index is negative and the fields are emptied.
                const qsizetype name = names.size() - 1 - i;
                // Folders end in "/"; the item itself, when it is no folder, does not.
                const bool folder = name > 0 || (name == 0 && items[0].Directory());
                m_EEInfo[70 + i] = name >= 0 && !names[name].isEmpty()
                    ? names[name] + (folder ? QStringLiteral("/") : QString())
                    : QString();
            }
        } else {
            // The same example gives "me/Docs/a.txt" here, with no slash at the end.
            m_EEInfo[70] = QStringList(names.rbegin(), names.rend()).join(QLatin1Char('/'));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MinfoPath"));
    }
}

void InfoListbox::MinfoPerm()
{
    try {
        const FolderItem f = Einfof();
        if (f.isNil() || !f.Exists())
            return;
        InfoListShell::PermissionTexts texts;
        // Until the permissions editor answers, and for an item whose rights cannot be read,
        // the rows stay empty rather than show mode 0.
        if (InfoListShell::current().Getpermissiontranslation(m_open[kAreaPermissions] ? 1 : 0, f, texts) != 0) {
            for (int row = 43; row <= 48; ++row)
                m_EEInfo[row].clear();
            return;
        }
        // Written in base 2: a mode of 420 reads "110100100", three digits each for owner, group
        // and others. Leading zeros are not shown.
        m_EEInfo[43] = QString::number(texts.mode, 2);
        m_EEInfo[44] = texts.owner;
        m_EEInfo[45] = texts.ownerAccess;
        m_EEInfo[46] = texts.group;
        m_EEInfo[47] = texts.groupAccess;
        m_EEInfo[48] = texts.othersAccess;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MinfoPerm"));
    }
}

// Fills the fields for a selection of several items: label, path when there is one, and a Size
// text that stands until the count reports.
void InfoListbox::multIinfo()
{
    try {
        m_EEInfo[9] = kCalculating;
        // Taken once: a later refresh of the same list looks at the items again.
        const MultiSelectionSummary::Summary summary =
            m_EgroupSummary ? *m_EgroupSummary : MultiSelectionSummary::summarize(EinfofArray());
        m_EgroupSummary.reset();
        m_glab = summary.label;
        // The raw answer is kept for labelText before a negative label is turned into 0, which the
        // colour lookup below gets.
        const int shared = m_glab;
        if (m_glab < 0)
            m_glab = 0;
        m_labelc = Labels::MgetLabelcolor(m_glab);
        m_EEInfo[3] = MultiSelectionSummary::labelText(shared);
        if (summary.path)
            MinfoPath(*summary.path);
        mfillcells();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.multIinfo"));
    }
}

void InfoListbox::setCheckboxesvalues(bool group)
{
    // An installed hook replaces the inherited handling entirely; both get a nil item for a group.
    if (EsetCheckboxes)
        EsetCheckboxes(group ? FolderItem() : Einfof(), group);
    else
        PopupListbox::setCheckboxesvalues(group ? FolderItem() : Einfof(), group);
}

void InfoListbox::seticonbox(const FolderItem& item)
{
    if (EsetIconbox)
        EsetIconbox(item);
}

bool InfoListbox::CalcRuns() const
{
    return fct->CalcRuns();
}

// A selection is counted whatever it holds; a single item only when it is a folder and not a
// volume.
bool InfoListbox::countsSize() const
{
    return EinfoMulti() || (Einfof().Directory() && !Einfof().isVolume());
}

// A single item is wrapped into a list of one, so both cases take the same way through the count.
void InfoListbox::calcSize(bool yielding)
{
    Q_UNUSED(yielding)   // the count runs on a thread of its own
    fct->calcSize(EinfoMulti() ? EinfofArray() : QList<FolderItem>{Einfof()});
}

void InfoListbox::StopSizeCalc()
{
    fct->StopSizeCalc();
}
