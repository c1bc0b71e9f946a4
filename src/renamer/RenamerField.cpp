#include "renamer/RenamerField.h"

#include "foundation/Exc.h"
#include "inspector/XXEnabler.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QString selectionText(int selectionError)
{
    const QString text = selectionError < 0 ? XXEnabler::errorText(selectionError) : QString();
    return text.isEmpty() ? QStringLiteral("No selection") : text;
}

}

RenamerField::RenamerField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_message(new QLabel(this))
{
    m_edit->setReadOnly(true);
    m_edit->setFrame(false);
    m_message->hide();
}

void RenamerField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_edit->setGeometry(rect());
    m_message->setGeometry(rect());
}

void RenamerField::mshowrena(const FolderItem& item, int selectionError)
{
    try {
        if (item.isNil() || !item.Exists()) {
            showMessage(selectionText(selectionError));
            return;
        }
        m_message->hide();
        m_edit->setText(item.Name());
        m_edit->setCursorPosition(0);
        m_edit->show();
        show();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.mshowrena"));
    }
}

void RenamerField::mshowgroup(int count, int selectionError)
{
    try {
        showMessage(selectionError < 0 ? selectionText(selectionError)
                                       : QString::number(count) + QStringLiteral(" Items"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RenamerField.mshowgroup"));
    }
}

void RenamerField::showMessage(const QString& text)
{
    m_edit->clear();
    m_edit->hide();
    m_message->setText(text);
    m_message->show();
    show();
}

QString RenamerField::Text() const
{
    return m_edit->text();
}

QString RenamerField::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}
