#pragma once

#include "controls/HCMenu.h"
#include "infolist/PopupListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/MultiSelectionSummary.h"
#include "items/FolderItem.h"
#include "multimedia/Picture.h"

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

    // The header key of an area (InfoListboxModul::InfoArea) at the last build, -1 for no area;
    // the area's rows are keyed above it.
    int headerKey(int area) const;
    // Whether an area's rows are shown.
    bool isOpen(int area) const;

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
    const std::array<QString, InfoListboxModul::kInfoFieldCount>& EEInfo() const { return m_EEInfo; }
    void setEXIFThumbnail(const PictureRef& value) { m_EXIFThumbnail = value; }

    // The check boxes of the attribute row and the icon box; the window fills them.
    std::function<void(const FolderItem& item, bool group)> EsetCheckboxes;
    std::function<void(const FolderItem& item)> EsetIconbox;
    void setEgroupSummary(const std::optional<MultiSelectionSummary::Summary>& value) { m_EgroupSummary = value; }

    void setLabelc(QColor value) { m_labelc = value; }
    void setGlab(int value) { m_glab = value; }
    int FileKind() const { return m_FileKind; }
    void setFileKind(int value) { m_FileKind = value; }
    int Columnwidth0() const { return m_Columnwidth0; }
    int Columnwidth1() const { return m_Columnwidth1; }
    const QList<FolderItem>& Epatharray() const { return m_Epatharray; }
    int Epatharraylen() const { return m_Epatharraylen; }

    // Painting, geometry and row height (InfoCellPainting.cpp).
    void drawlines(int column, QPainter& g, int sortKey);
    int betterx(const QString& text, QPainter& g) const;
    void setAlignment();
    void setrowheight();
    // The info lists' text size and row height on a list, as the settings have them.
    static void showInfoFont(Listbox& view);
    void getLabelcolor();
    static QString msignature(int code);
    bool labelsRightAligned() const { return m_labelsRightAligned; }
    int labelAlignmentOffset() const { return m_labelAlignmentOffset; }

    // Clicks, keys and mouse (InfoListClicks.cpp).
    void showfile(int fieldId);
    std::function<qint64()> tickCount;      // 1/60 s; the system's clock unless a test sets one

    // Area navigation and the info-list menu (InfoListMenu.cpp).
    QString MroworderMenu(int x, int y, int areaKey);
    void gotoanker(int key);
    bool mopenAreas(const QString& key);
    void mopenAreasIfClosed(int key);
    void aufzu();
    void Mshowroworderwindow(int x, int y, int areaKey);
    void ShowOrderWindow(int x, int y);

signals:
    // The header rows were made again, in the stored area order: the window's area header bars
    // take their anchors from that order.
    void headersBuilt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    // The look the preferences set: the font, lines, shading and label alignment.
    void followSettings();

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
        InfoListboxModul::InfoArea area;
        bool* moduleFlag;
        void (InfoListbox::*opener)();
    };
    static const std::array<Area, 8>& areas();
    void sortByKey();
    bool toggleArea(InfoListboxModul::InfoArea area, bool& moduleFlag, int first, int last, int keyOffset, bool labels);
    void showUserData(const QString& marker, const QString& headerText, int first, int last);

    FolderSizeCount* fct = nullptr;

    std::array<QString, InfoListboxModul::kInfoFieldCount> m_EEInfo{};
    // By InfoArea; the slots between the areas' numbers stay unused.
    static constexpr std::size_t kAreaSlots = InfoListboxModul::kAreaPermissions + 1;
    std::array<int, kAreaSlots> m_headerKeys{};
    std::array<bool, kAreaSlots> m_open{};

    PictureRef m_EXIFThumbnail;
    // The group's shared label and folder when the display worked them out already (off the
    // window thread for a big group), for the next refresh only; without it the list works them
    // out from EinfofArray.
    std::optional<MultiSelectionSummary::Summary> m_EgroupSummary;
    // State of this list (header keys, row bases and open flags at the last build).
    QColor m_labelc;
    int m_glab = 0;
    QString m_Epathstring;
    int m_FileKind = 0;
    int m_Columnwidth0 = 0;
    int m_Columnwidth1 = 0;
    QList<PictureRef> m_EpathIcon;
    int m_EpathIconlen = -1;
    QList<FolderItem> m_Epatharray;
    int m_Epatharraylen = -1;
    bool m_isvolume = false;
    bool m_labelsRightAligned = true;   // column 0's alignment, with its offset
    int m_labelAlignmentOffset = 3;
    int m_DDx = -1;   // the last click that was no double-click
    int m_DDy = -1;
    int m_DDrow = -1;
    qint64 m_DDTime = 0;
    std::unique_ptr<HCMenu> m_gmenu;
};
