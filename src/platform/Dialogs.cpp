#include "platform/Dialogs.h"

#include "platform/Printing.h"
#include "platform/ProgramParts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace kelvora {

QtDialogs::QtDialogs(QString printPartPath)
    : m_printPartPath(printPartPath.isEmpty() ? programPartPath(QStringLiteral("kelvora-print.so"))
                                              : std::move(printPartPath))
{
}

std::optional<QString> QtDialogs::chooseSaveFile(QWidget* parent, const SaveFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilters(request.filters);
    // A name typed without a suffix takes that of the file type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
        if (suffix.hasMatch())
            dialog.setDefaultSuffix(suffix.captured(1));
    });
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

std::optional<QString> QtDialogs::chooseOpenFile(QWidget* parent, const OpenFileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::unique_ptr<PrintJob> QtDialogs::setUpPrinter(QWidget* parent, const QString& documentName)
{
    QString reason;
    auto* part = qobject_cast<PrintPlugin*>(loadProgramPart(m_printPartPath, KELVORA_PRINT_PLUGIN_IID, {}, reason));
    if (!part) {
        showMessage(parent, QStringLiteral("Kelvora"), QStringLiteral("Printing cannot be opened: %1").arg(reason));
        return nullptr;
    }
    return part->setUpPrinter(parent, documentName);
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

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kelvora
