#include "TextFit.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <cmath>

namespace TextFit {

namespace {

// The text as drawn: a single '&' marks the mnemonic and takes no room, "&&" shows one.
QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void report(QStringList& cut, const QWidget* control, const QString& text, const QFont& font, const char* what,
            int room, int need)
{
    if (need > room) {
        cut.append(QStringLiteral("%1 \"%2\" (%3 px%4): %5 %6, needs %7")
                       .arg(QString::fromLatin1(control->metaObject()->className()), text)
                       .arg(QFontInfo(font).pixelSize())
                       .arg(font.bold() ? QStringLiteral(" bold") : QString(), QString::fromLatin1(what))
                       .arg(room)
                       .arg(need));
    }
}

void checkLabel(const QLabel* label, QStringList& cut)
{
    if (label->text().isEmpty())
        return;
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (label->wordWrap()) {
        report(cut, label, label->text(), label->font(), "height", label->height(), label->heightForWidth(label->width()));
        return;
    }
    const QFontMetrics metrics(label->font());
    int width = 0;
    int lines = 1;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        width = int(std::ceil(document.idealWidth()));
        lines = int(document.toPlainText().count(QLatin1Char('\n'))) + 1;
    } else {
        width = widestLine(metrics, label->text());
        lines = int(label->text().count(QLatin1Char('\n'))) + 1;
    }
    report(cut, label, label->text(), label->font(), "wide", room.width(), width);
    report(cut, label, label->text(), label->font(), "high", room.height(), lines * metrics.height());
}

bool plainLabel(const QLabel* label)
{
    return !label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText
        && !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Where a plain label draws its text, in its parent's coordinates.
QRect drawnText(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QSize text(widestLine(metrics, label->text()),
                     int(label->text().count(QLatin1Char('\n')) + 1) * metrics.height());
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    return QStyle::alignedRect(label->layoutDirection(), alignment, text, label->contentsRect()).translated(label->pos());
}

// A label's text past the window's edge, or partly under a control stacked above it beside it. A control that holds the
// whole text is the frame or ground it stands on.
void checkCovered(const QLabel* label, QStringList& covered)
{
    if (!plainLabel(label) || !label->parentWidget())
        return;
    const QRect text = drawnText(label);
    const QWidget* window = label->window();
    const QRect inWindow(label->parentWidget()->mapTo(window, text.topLeft()), text.size());
    if (!window->rect().contains(inWindow)) {
        covered.append(QStringLiteral("QLabel \"%1\": its text at %2,%3 runs past the window's edge")
                           .arg(label->text())
                           .arg(inWindow.x())
                           .arg(inWindow.y()));
    }
    const QObjectList& siblings = label->parentWidget()->children();
    // Later children stand above earlier ones.
    for (qsizetype i = siblings.indexOf(const_cast<QLabel*>(label)) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(label->parentWidget()))
            continue;
        QRect other = sibling->geometry();
        if (const auto* neighbour = qobject_cast<const QLabel*>(sibling)) {
            if (!plainLabel(neighbour))
                continue;
            other = drawnText(neighbour);
        }
        if (other.intersects(text) && !other.contains(text)) {
            covered.append(QStringLiteral("QLabel \"%1\": its text at %2,%3 lies partly under %4 at %5,%6")
                               .arg(label->text())
                               .arg(text.x())
                               .arg(text.y())
                               .arg(QString::fromLatin1(sibling->metaObject()->className()))
                               .arg(other.x())
                               .arg(other.y()));
        }
    }
}

// The controls shown in the window: visible in it and not beyond its edges.
QList<const QWidget*> shownControls(const QWidget* window)
{
    QList<const QWidget*> shown;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->window() != window)
            continue;
        const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
        if (inWindow.intersects(window->rect()))
            shown.append(control);
    }
    return shown;
}

void checkButton(const QAbstractButton* button, QStringList& cut)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics(button->font());
    const int icon = option.icon.isNull() ? 0 : option.iconSize.width() + 4;
    report(cut, button, button->text(), button->font(), "wide", room.width(),
           metrics.horizontalAdvance(withoutMnemonic(button->text())) + icon);
    report(cut, button, button->text(), button->font(), "high", button->height(), metrics.height());
}

// Every row may become the one shown.
void checkPopup(const QComboBox* popup, QStringList& cut)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    option.frame = popup->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect room =
        popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    const QFontMetrics metrics(popup->font());
    for (int row = 0; row < popup->count(); ++row) {
        const QString text = popup->itemText(row);
        if (text.isEmpty())
            continue;
        const int icon = popup->itemIcon(row).isNull() ? 0 : popup->iconSize().width() + 4;
        report(cut, popup, text, popup->font(), "wide", room.width() - 2, metrics.horizontalAdvance(text) + icon);
    }
}

void checkGroup(const QGroupBox* group, QStringList& cut)
{
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    report(cut, group, group->title(), group->font(), "wide", group->width() - label.left(), label.width());
}

void checkHeader(const QHeaderView* header, QStringList& cut)
{
    const QAbstractItemModel* model = header->model();
    if (!model)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant role = model->headerData(section, header->orientation(), Qt::FontRole);
        const QFont font = role.isValid() ? role.value<QFont>() : header->font();
        const QFontMetrics metrics(font);
        int room = header->sectionSize(section) - 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        report(cut, header, text, font, "wide", room, metrics.horizontalAdvance(text));
    }
}

}

QStringList cutTexts(const QWidget* window)
{
    QStringList cut;
    if (!window)
        return cut;
    for (const QWidget* control : shownControls(window)) {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            checkLabel(label, cut);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            checkButton(button, cut);
        else if (const auto* popup = qobject_cast<const QComboBox*>(control))
            checkPopup(popup, cut);
        else if (const auto* group = qobject_cast<const QGroupBox*>(control))
            checkGroup(group, cut);
        else if (const auto* header = qobject_cast<const QHeaderView*>(control))
            checkHeader(header, cut);
    }
    return cut;
}

QStringList strayControls(const QWidget* parent, const QRect& room)
{
    QStringList stray;
    if (!parent)
        return stray;
    const QWidget* window = parent->window();
    for (const QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(window))
            continue;
        const QRect frame(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!room.contains(frame)) {
            stray.append(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 leaves %7,%8 %9x%10")
                             .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName())
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(room.x())
                             .arg(room.y())
                             .arg(room.width())
                             .arg(room.height()));
        }
    }
    return stray;
}

QStringList coveredTexts(const QWidget* window)
{
    QStringList covered;
    if (!window)
        return covered;
    for (const QWidget* control : shownControls(window)) {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            checkCovered(label, covered);
    }
    return covered;
}

}
