#pragma once

#include "controls/HCMenu.h"
#include "infolist/PopupListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/MultiSelectionSummary.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class FolderSizeCount;
class QPainter;

// The info list: four columns (label, value, sort key, field id), one row per shown field of
// InfoListboxModul, under the header rows of its areas. The rows stand in the numeric order of
// their sort key; areas are opened and closed by adding and removing their rows, and values
// reach the cells only through EEInfo and mfillcells.
class InfoListbox : public PopupListbox {
    Q_OBJECT
public:
    explicit InfoListbox(QWidget* parent = nullptr);
    ~InfoListbox() override;

    // Building and refreshing.
    void Mopen();
    void Minfo(bool keepMetadata, bool groupEditing);
    // The rows of what the header readers found, once they have read the item shown: the image
    // facts, the user data, the special and EXIF rows.
    void MinfoMetadata();
    void MopenClose();
    void MopenCloseSUB();
    void mfillcells();
    void Mbold();
    void Mresize();
    void Mnewfile();
    void SetColumnwidths();
    // Wide enough for every label of the field table, in the list's bold font.
    int labelColumnWidth() const;

    // Area openers: each toggles its area in this list.
    void Mopeninfo();
    void Mopenspecial();
    void MopenSpecial2();
    void MopenEXIF();
    void MopeninfoPath();
    void MopenPermission();
    void MopenVol();
    void MopenUserData();

    // Fillers: they write EEInfo by field id only.
    void MStandardinfo();
    void MinfoVol();
    void Minfospecial1();
    void Minfospecial2();
    void MinfoExif();
    // The areas the header readers fill, those open: special data, second special data, EXIF.
    void MinfoReadAreas();
    void MinfoPath(const FolderItem& p0);
    void MinfoPerm();
    void MinfoUserData(const FolderItem& item);
    void multIinfo();
    // The user-data area (UserDataRows.cpp): IPTC or QuickTime rows by the kind of the item.
    void MshowIPTC();
    void MshowQTUD();
    void MopenUserDataTemp(int count);
    int countIPTCRows() const;
    int countQTUDRows() const;
    int userdatamaxrows() const;
    void MinfoSub_Iptc();
    int MinfoSub_qtud(const FolderItem& item);
    // The check boxes and the icon box of the owning window, for an item or none.
    void setCheckboxesvalues(bool group);
    using PopupListbox::setCheckboxesvalues;
    void seticonbox(const FolderItem& item);

    // The background count of the Size row.
    FolderSizeCount& sizeCount() { return *fct; }
    bool CalcRuns() const;
    void calcSize(bool yielding);
    void StopSizeCalc();
    // Whether what is shown gets a count: a selection, or a folder that is no volume.
    bool countsSize() const;

    // The value of each field as this list shows it, and the shown item's EXIF thumbnail.
    std::array<QString, InfoListboxModul::kInfoFieldCount> EEInfo{};
    PictureRef EXIFThumbnail;

    // The check boxes of the attribute row and the icon box; the window fills them.
    std::function<void(const FolderItem& item, bool group)> EsetCheckboxes;
    std::function<void(const FolderItem& item)> EsetIconbox;
    // The group's shared label and folder when the display worked them out already (off the
    // window thread for a big group), for the next refresh only; without it the list works them
    // out from EinfofArray.
    std::optional<MultiSelectionSummary::Summary> EgroupSummary;

    // State of this list (header keys, row bases and open flags at the last build).
    QColor labelc;
    int glab = 0;
    int sortinfo = 0, sortinfoH = 0;
    int sortiptc = 0, sortiptcH = 0;
    int sortspecial = 0, sortspecialH = 0;
    int sortspecial2 = 0, sortspecial2H = 0;
    int sortexif = 0, sortexifH = 0;
    int sortpath = 0, sortpathH = 0;
    int sortvol = 0, sortvolH = 0;
    int sortPerm = 0, sortPermH = 0;
    int sortQTUD = 0, sortQTUDH = 0;
    bool infoisopen = false;
    bool specialisopen = false;
    bool special2IsOpen = false;
    bool iptcisopen = false;
    bool exifisopen = false;
    bool pathIsOpen = false;
    bool permisopen = false;
    bool Volisopen = false;
    QString Epathstring;
    int FileKind = 0;
    int Columnwidth0 = 0;
    int Columnwidth1 = 0;
    QList<PictureRef> EpathIcon;
    int EpathIconlen = -1;
    QList<FolderItem> Epatharray;
    int Epatharraylen = -1;
    bool isvolume = false;

    // Painting, geometry and row height (InfoCellPainting.cpp).
    void drawlines(int column, QPainter& g, int sortKey);
    int betterx(const QString& text, QPainter& g) const;
    void setAlignment();
    void setrowheight();
    void getLabelcolor();
    static QString msignature(int code);
    bool labelsRightAligned = true;   // column 0's alignment, with its offset
    int labelAlignmentOffset = 3;

    // Clicks, keys and mouse (InfoListClicks.cpp).
    void showfile(int fieldId);
    int DDx = -1, DDy = -1, DDrow = -1;   // the last click that was no double-click
    qint64 DDTime = 0;
    std::function<qint64()> tickCount;      // 1/60 s; the system's clock unless a test sets one

    // Area navigation and the info-list menu (InfoListMenu.cpp).
    QString MroworderMenu(int x, int y, int areaKey);
    void setAnker();
    void gotoanker(int key);
    bool mopenAreas(const QString& key);
    void mopenAreasIfClosed(int key);
    void aufzu();
    void Mshowroworderwindow(int x, int y, int areaKey);
    void ShowOrderWindow(int x, int y);
    std::unique_ptr<HCMenu> gmenu;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void connectCellEvents();
    int fieldAt(int row) const;
    int sortKeyAt(int row) const;
    bool areaIsOpen(int key) const;
    bool paintCellBackground(QPainter& g, int row, int column, const QRect& cell);
    bool paintCellText(QPainter& g, int row, int column, int x, int y);
    bool cellClick(int row, int column, int x, int y);
    bool listMousedown(int x, int y);
    bool m_contextualClick = false;

    struct Area {
        bool InfoListbox::*listFlag;
        bool* moduleFlag;
        void (InfoListbox::*opener)();
    };
    static const std::array<Area, 8>& areas();
    int headerKey(int area) const;
    void sortByKey();
    bool toggleArea(bool& listFlag, bool& moduleFlag, int header, int first, int last, int keyOffset, bool labels);
    void showUserData(const QString& marker, const QString& headerText, int first, int last);

    FolderSizeCount* fct = nullptr;
};
