/*
 * Lists the enabler registry with a check box per row and writes clicks back to it. The first show
 * event runs Open, which sets up the columns and calls loadenabler; a mouse entry calls
 * loadenabler again. A changed check box comes back through itemChanged to CellAction, which takes
 * the creator from the hidden column. m_building keeps the filling of the rows from being taken
 * for clicks.
 */
#include "inspector/enablerlistbox.h"

#include "foundation/Exc.h"
#include "inspector/XXEnabler.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <exception>

enablerlistbox::enablerlistbox(QWidget* parent)
    : CListbox(parent)
{
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_building && item && item->column() == 0)
            CellAction(item->row(), item->column());
    });
}

enablerlistbox::~enablerlistbox() = default;

void enablerlistbox::Open()
{
    try {
        m_opened = true;
        verticalHeader()->setMinimumSectionSize(kRowHeight);
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->hide();
        // The columns must exist before one is given a resize mode or hidden.
        setColumnCount(2);
        // "100%,0%": the name takes the width, the creator column is there but never shown.
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        setColumnHidden(1, true);
        setShowGrid(false);
        loadenabler();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("enablerlistbox.Open"));
    }
}

void enablerlistbox::loadenabler()
{
    try {
        m_building = true;
        struct Done {
            bool& flag;
            // The destructor clears the flag on every way out, an exception included; left set, it
            // would make the list ignore later clicks.
            ~Done() { flag = false; }
        } done{m_building};
        setRowCount(0);
        for (const QString& creator : XXEnabler::XXECreatorKeys()) {
            const int index = XXEnabler::XXEgetIDforType(creator);
            if (index < 0)
                continue;
            const int row = rowCount();
            insertRow(row);
            auto* name = new QTableWidgetItem(XXEnabler::XXEMenuName(index));
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // The registry keeps the exclusions, so an application found among them is unchecked.
            name->setCheckState(XXEnabler::isNonAutoscan(creator) ? Qt::Unchecked : Qt::Checked);
            setItem(row, 0, name);
            auto* code = new QTableWidgetItem(creator + QLatin1Char('\r'));
            code->setFlags(Qt::ItemIsEnabled);
            setItem(row, 1, code);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("enablerlistbox.loadenabler"));
    }
}

void enablerlistbox::CellAction(int row, int column)
{
    try {
        const QTableWidgetItem* box = item(row, column);
        const QTableWidgetItem* code = item(row, 1);
        if (!box || !code)
            return;
        QString creator = code->text();
        // Takes off the carriage return added by loadenabler: "abcd\r" becomes "abcd".
        creator.chop(1);
        // Unchecking asks for an exclusion (true), checking lifts it (false).
        if (!XXEnabler::setNonAutoscan(creator, box->checkState() != Qt::Checked)) {
            // Not excluded after all: the box shows it.
            QSignalBlocker quiet(this);
            // With signals on, this change would raise itemChanged and enter CellAction a second
            // time.
            item(row, column)->setCheckState(Qt::Checked);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("enablerlistbox.CellAction"));
    }
}

void enablerlistbox::showEvent(QShowEvent* event)
{
    CListbox::showEvent(event);
    if (!m_opened)
        Open();
}

void enablerlistbox::enterEvent(QEnterEvent* event)
{
    CListbox::enterEvent(event);
    loadenabler();
}
