// The info list's areas by their header keys (anchors, toggling, rebuilding), its two
// customising windows and its menu.
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"

#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/catinfomodul.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/StringKonstanten.h"

#include <exception>

using namespace InfoListboxModul;

namespace {

// The areas in the order a header key is looked up; the QuickTime user data has no open flag
// and nothing to toggle, since it has no rows: its key is only taken.
struct AreaByKey {
    InfoArea area;
    void (InfoListbox::*toggle)();     // nullptr: nothing
    bool userData;
    // Path is filled on closing too: its header value then becomes the joined path, and only
    // mfillcells brings that text into the cell.
    bool fillAlways;
};

// mopenAreas and mopenAreasIfClosed both walk this table and stop at the first key that matches,
// so an area missing here can be neither toggled nor opened by its anchor.
constexpr AreaByKey kAreasByKey[] = {
    {kAreaUserData, &InfoListbox::MopenUserData, true, false},
    {kAreaSpecial, &InfoListbox::Mopenspecial, false, false},
    {kAreaIncludes, &InfoListbox::MopenSpecial2, false, false},
    {kAreaExif, &InfoListbox::MopenEXIF, false, false},
    {kAreaPath, &InfoListbox::MopeninfoPath, false, true},
    {kAreaInfo, &InfoListbox::Mopeninfo, false, false},
    {kAreaPermissions, &InfoListbox::MopenPermission, false, false},
    {kAreaQTUD, nullptr, false, false},
    {kAreaVolume, &InfoListbox::MopenVol, false, false},
};

// The field view of each area, by its index into EEsorting, in the order keys are compared.
struct FieldView {
    int index;
    int firstId;        // 0 with lastId 0: no fields
    int lastId;         // -1: the last IPTC field; -2: the last QuickTime field; -3: the last volume field
    const char* title;
    const char* note;
    bool noteOnly;
    bool namesEditable;
};

constexpr const char* kUserDataNote = "The size of this area depends on the number of IPTC fields AND QTUD fields";

// The numbers for the special, Exif and Permissions views are the ranges their openers give
// toggleArea, so a change there is needed here too. Standard info starts at 3 though its rows
// start at 2, so field 2 is not passed on.
constexpr FieldView kFieldViews[] = {
    {kAreaInfo, 3, 19, "Standard info", "", false, true},
    {kAreaSpecial, 20, 27, "Special info 1", "", false, true},
    {kAreaIncludes, 30, 39, "Special information 2", "", false, true},
    {kAreaUserData, 0, 0, "", kUserDataNote, false, true},   // by what the area shows
    {kAreaExif, 200, 227, "Exif", "", false, true},
    {kAreaPath, 0, 0, "", "Path fields can't deactivated", true, false},
    {kAreaQTUD, 130, -2, "Quicktime Annotations", "", false, true},
    {kAreaPermissions, 44, 48, "Permissions", "", false, true},
    {kAreaVolume, 171, -3, "Volume info", "", false, true},
};

// Hands back the new entry so that a call can go straight on to tick it or hang a submenu on it.
ConItem& addMenuEntry(HCMenu& menu, const QString& text, int indent, bool enabled)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.setIndentLevel(indent);
    item.setEnabled(enabled);
    return item;
}

}

// Builds the menu afresh, opens it at the point and carries out the choice by comparing its text.
// Only "Show Anchors" returns something, "setanker"; the other choices, no choice and a caught
// exception give an empty string.
QString InfoListbox::MroworderMenu(int x, int y, int areaKey)
{
    try {
        m_gmenu = std::make_unique<HCMenu>();
        HCMenu& m = *m_gmenu;
        m.setFontSize(Masse::Emenufontsize);
        // Type 0 enables the list's entries and type 1 the catalog's, while the two headings stay
        // enabled so that the user can switch over.
        const bool list = Masse::EinfolistboxType == 0;
        const bool catalog = Masse::EinfolistboxType == 1;

        ConItem& standard = addMenuEntry(m, QStringLiteral("Standard Info"), 0, true);
        if (list)
            standard.check(StringKonstanten::kCheckMark);
        addMenuEntry(m, QStringLiteral("Customize Area Order..."), 1, list);
        // Greyed out for areaKey 0, since Mshowroworderwindow needs an area's key to find its
        // fields.
        addMenuEntry(m, QStringLiteral("Customize Field View..."), 1, list && areaKey != 0);
        addMenuEntry(m, QStringLiteral("-"), 0, true);
        addMenuEntry(m, QStringLiteral("Show Anchors"), 1, list).setChecked(Masse::Ehideanker == 1);
        addMenuEntry(m, QStringLiteral("Show Lines"), 1, list).setChecked(Masse::EInfoShowLInes == 2);
        ConItem& rows = addMenuEntry(m, QStringLiteral("Rowcount"), 1, list);
        rows.setHierarchical(true);
        rows.setHierMenu(std::make_unique<HCMenu>());
        rows.HierMenu()->setFontSize(Masse::Emenufontsize);
        for (int count = 1; count <= 7; ++count) {
            ConItem& item = addMenuEntry(*rows.HierMenu(), QString::number(count), 0, true);
            if (count == EEinforowcount)
                item.check(StringKonstanten::kCheckMark);
        }
        // The submenu's address is kept because Open answers with a menu, and comparing the two
        // tells a row count from a main entry.
        HCMenu* rowMenu = rows.HierMenu();
        addMenuEntry(m, QStringLiteral("-"), 0, true);
        ConItem& catinfo = addMenuEntry(m, QStringLiteral("Catalog Info"), 0, true);
        if (catalog)
            catinfo.check(StringKonstanten::kCheckMark);
        addMenuEntry(m, QStringLiteral("Show Hex Values"), 1, catalog).setChecked(catinfomodul::EInfoshowHex);
        addMenuEntry(m, QStringLiteral("Show Data Type"), 1, catalog).setChecked(catinfomodul::Eshowtype);

        // Its corner at the point, no entry placed under the pointer for a click to choose.
        m.setSelectedItem(-1);
        HCMenu* chosen = m.Open(x, y, window());
        // No menu, no selected entry and an index past the end count as nothing chosen.
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return {};
        const QString text = chosen->Items()[std::size_t(chosen->SelectedItem())]->Text();
        if (chosen == rowMenu) {
            // The caption is the number itself, so "3" is stored as 3 before setrowheight runs.
            EEinforowcount = text.toInt();
            setrowheight();
            hideEditfield();
            return {};
        }
        // These texts must stay letter for letter the captions added above; one that differs
        // matches no branch and its choice does nothing.
        if (text == QLatin1String("Standard Info")) {
            if (InfoListLinks::infolistboxshowstandardinfo)
                InfoListLinks::infolistboxshowstandardinfo();
        } else if (text == QLatin1String("Customize Area Order...")) {
            ShowOrderWindow(x, y);
        } else if (text == QLatin1String("Customize Field View...")) {
            Mshowroworderwindow(x, y, areaKey);
        } else if (text == QLatin1String("Show Anchors")) {
            SettingsModel::shared().write(Masse::Stored::Ehideanker, Masse::Ehideanker == 1 ? 0 : 1);
            return QStringLiteral("setanker");
        } else if (text == QLatin1String("Show Lines")) {
            // Switches between 2, where the entry is ticked, and 1; a value other than 2 becomes
            // 2.
            SettingsModel::shared().write(Masse::Stored::EInfoShowLInes, Masse::EInfoShowLInes == 2 ? 1 : 2);
            setDefaultRowHeight(DefaultRowHeight());
        } else if (text == QLatin1String("Catalog Info")) {
            if (InfoListLinks::infolistboxshowcatinfo)
                InfoListLinks::infolistboxshowcatinfo();
        } else if (text == QLatin1String("Show Hex Values")) {
            if (InfoListLinks::infolistboxshowhex)
                InfoListLinks::infolistboxshowhex(!catinfomodul::EInfoshowHex);
        } else if (text == QLatin1String("Show Data Type")) {
            if (InfoListLinks::infolistboxshowtype)
                InfoListLinks::infolistboxshowtype(!catinfomodul::Eshowtype);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.MroworderMenu"));
    }
    return {};
}

// A plain call opens the area if it is closed, then scrolls to its header and selects it. With the
// command key the area is toggled instead and no row is selected. A key without a header row is
// ignored.
void InfoListbox::gotoanker(int key)
{
    try {
        const auto headerRow = [this, key] {
            for (int row = 0; row < ListCount(); ++row) {
                // Both must match the key: a field row holds the header's key plus an offset in
                // column 2, so it is not taken for the header.
                if (sortKeyAt(row) == key && Cell(row, 2).toDouble() == key)
                    return row;
            }
            return -1;
        };
        if (headerRow() < 0)
            return;
        if (KeyTracker::current().commandKey()) {
            mopenAreas(QString::number(key));
            viewport()->update();
            globalrunning::ccc(QStringLiteral("gotoankaer refresh"));
            return;
        }
        mopenAreasIfClosed(key);
        // Opening adds rows and sorts again, so the row is looked up afresh rather than reused.
        const int row = headerRow();
        if (row < 0)
            return;
        setScrollPosition(row);
        setListIndex(row);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.gotoanker"));
    }
}

// Answers true once the key names an area, even when there was nothing to toggle, as with
// kAreaQTUD.
bool InfoListbox::mopenAreas(const QString& key)
{
    for (const AreaByKey& area : kAreasByKey) {
        if (key != QString::number(headerKey(area.area)))
            continue;
        // Mshowroworderwindow reads this text to choose between IPTC and QuickTime fields, so an
        // earlier answer must not outlive the toggle.
        if (area.userData)
            currUserDataDisplay.clear();
        if (area.toggle)
            (this->*area.toggle)();
        if (area.fillAlways || isOpen(area.area))
            mfillcells();
        return true;
    }
    return false;
}

// Unlike mopenAreas this leaves an open area as it is, so a plain jump to an anchor cannot close
// the area it goes to.
void InfoListbox::mopenAreasIfClosed(int key)
{
    for (const AreaByKey& area : kAreasByKey) {
        if (key != headerKey(area.area))
            continue;
        if (area.toggle && !isOpen(area.area)) {
            if (area.userData)
                currUserDataDisplay.clear();
            (this->*area.toggle)();
            mfillcells();
        }
        return;
    }
}

// Rebuilds the open areas by toggling each twice: in toggleArea the first call removes the rows
// and the second adds them by the current EEInfovisible and labels. If field 12 was hidden
// meanwhile, its row is gone afterwards, and the area is open again.
void InfoListbox::aufzu()
{
    try {
        currUserDataDisplay.clear();
        for (const Area& area : areas()) {
            if (m_open[area.area]) {
                (this->*area.opener)();
                (this->*area.opener)();
            }
        }
        mfillcells();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.aufzu"));
    }
}

void InfoListbox::Mshowroworderwindow(int x, int y, int areaKey)
{
    try {
        const FieldView* view = nullptr;
        for (const FieldView& candidate : kFieldViews) {
            // EEsorting holds the current keys, so a key taken before the order changed may name
            // another area or none.
            if (EEsorting[std::size_t(candidate.index)] == areaKey) {
                view = &candidate;
                break;
            }
        }
        if (!view) {
            SystemBeep::current().beep();
            return;
        }
        int first = view->firstId;
        int last = view->lastId;
        QString title = QString::fromLatin1(view->title);
        if (view->index == kAreaUserData) {
            if (currUserDataDisplay.compare(QStringLiteral("IPTC"), Qt::CaseInsensitive) == 0) {
                first = 80;
                last = klastIPTC;
                title = QStringLiteral("IPTC");
            } else if (currUserDataDisplay.compare(QStringLiteral("QTUD"), Qt::CaseInsensitive) == 0) {
                first = 130;
                last = klastqtud;
                title = QStringLiteral("Quicktime Annotations");
            } else {
                return;
            }
        }
        // The negative ends are replaced on each call, so the window gets the current last field.
        if (last == -2)
            last = klastqtud;
        else if (last == -3)
            last = klastvol;
        // Equal ends mean there are no fields to offer. Path has 0 and 0 as well but goes on,
        // since its window shows only a note.
        if (first == last && !view->noteOnly)
            return;
        if (InfoListLinks::InfoListActivatorMshow)
            InfoListLinks::InfoListActivatorMshow(x, y, first, last, QString::fromLatin1(view->note), view->noteOnly, title,
                                                  view->namesEditable, *this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mshowroworderwindow"));
    }
}

void InfoListbox::ShowOrderWindow(int x, int y)
{
    if (InfoListLinks::InfoListSorterShowself)
        InfoListLinks::InfoListSorterShowself(x, y, window());
}
