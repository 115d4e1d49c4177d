#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvora {

std::optional<QString> QtDialogs::chooseSaveFile(QWidget* parent, const SaveFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.first());
    dialog.selectFile(request.proposedName);
    // Overwriting is confirmed by the dialog itself (the default); a read-only target is
    // refused below, so the user can pick again.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            break;
        const QFileInfo info(files.first());
        if (info.exists() && !info.isWritable()) {
            QMessageBox::warning(&dialog, request.title,
                                 QStringLiteral("%1\nThis file is read-only. Choose another name.")
                                     .arg(info.fileName()));
            continue;
        }
        return info.absoluteFilePath();
    }
    return std::nullopt;
}

std::optional<int> QtDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    return copies;
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void QtDialogs::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace kelvora
