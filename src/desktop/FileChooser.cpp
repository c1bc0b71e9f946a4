/*
 * Lets the user pick one existing file in Qt's dialog, or answers from a script. The dialog
 * version builds a fresh dialog for each request and applies the labels, filter and prompt that
 * the request asks for; the scripted version records the request and hands out its answers in
 * order. An empty string means that nothing was chosen.
 */
#include "desktop/FileChooser.h"

#include "items/ItemKinds.h"
#include "items/FolderItem.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QSortFilterProxyModel>

namespace {

// Folders (to go through) and applications; everything else stays out of sight.
class ApplicationsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        // The row and parent belong to the source model, so the index must come from it and not
        // from this proxy.
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index))
            return true;
        return (ItemKinds::flagsOf(FolderItem::fromPath(files->filePath(index))) & ItemKinds::kIsApplication) != 0;
    }
};

}

FileChooser& FileChooser::standard()
{
    static DialogFileChooser real;
    return real;
}

QString DialogFileChooser::chooseFile(const Request& request, QWidget* parent)
{
    try {
        QFileDialog dialog(parent, request.title, request.folder);
        // The filter model and the prompt label need Qt's own widget dialog; a native one supports
        // no proxy model and does not show widgets added to the layout.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (!request.actionButton.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, request.actionButton);
        if (!request.cancelButton.isEmpty())
            dialog.setLabelText(QFileDialog::Reject, request.cancelButton);
        // The dialog does not take ownership of a proxy model by itself; as its parent, it deletes
        // the filter when it goes.
        if (request.applicationsOnly)
            dialog.setProxyModel(new ApplicationsOnly(&dialog));
        if (!request.prompt.isEmpty()) {
            // The dialog's inner layout is not part of Qt's promised interface, so without a grid
            // the dialog simply runs without the prompt.
            if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
                auto* prompt = new QLabel(request.prompt, &dialog);
                prompt->setWordWrap(true);
                // rowCount() is the first row below the existing ones, and the label spans the
                // full width there.
                grid->addWidget(prompt, grid->rowCount(), 0, 1, grid->columnCount());
            }
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    } catch (...) {
        return {};
    }
}

QString ScriptedFileChooser::chooseFile(const Request& request, QWidget* parent)
{
    Q_UNUSED(parent)
    m_requests.push_back(request);
    // A used-up script answers like a cancelled dialog, and the request is recorded even then.
    if (m_answers.empty())
        return {};
    QString path = m_answers.front();
    m_answers.pop_front();
    return path;
}
