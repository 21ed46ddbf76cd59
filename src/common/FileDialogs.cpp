#include "common/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The file system model writes sizes, kinds and dates in the system's
// language, which is English on a machine left in the C locale: those
// columns are written here in Catalan instead.
class CatalanColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale catala(QLocale::Catalan, QLocale::Spain);
        switch (source.column()) {
        case 1:
            if (files->isDir(source))
                break;
            return catala.formattedDataSize(files->size(source));
        case 2:
            if (files->isDir(source))
                break;
            // The file's kind as Qt's Catalan catalogue words it; the MIME
            // database's own description follows the system's language.
            return (QCoreApplication::translate("QAbstractFileIconProvider", "File") +
                    QLatin1Char(' ') + files->fileInfo(source).suffix().toUpper())
                .trimmed();
        case 3:
            return catala.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

std::unique_ptr<QFileDialog> make(const QString& title) {
    // A desktop's own dialog, where there is one, speaks its user's language
    // and takes no proxy; the columns are rewritten in Qt's.
    auto dialog = std::make_unique<QFileDialog>(nullptr, title);
    dialog->setProxyModel(new CatalanColumns(dialog.get()));
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(860, 520);
    // Size, kind and date as wide as what they show, the name the rest.
    if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (const int column : {1, 2, 3})
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    return dialog;
}

} // namespace

namespace FileDialogs {

std::unique_ptr<QFileDialog> openFile(const QString& title, const QString& filter,
                                      const QString& initialName) {
    auto dialog = make(title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    if (!initialName.isEmpty()) {
        const QFileInfo initial(initialName);
        if (initial.isDir()) {
            dialog->setDirectory(initial.absoluteFilePath());
        } else {
            dialog->setDirectory(initial.absolutePath());
            dialog->selectFile(initial.fileName());
        }
    }
    return dialog;
}

std::unique_ptr<QFileDialog> folder(const QString& title, const QString& root) {
    auto dialog = make(title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!root.isEmpty())
        dialog->setDirectory(root);
    return dialog;
}

QString run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace FileDialogs
