// kelvora-print.so: Qt's print dialog and printer, loaded with the first print.

#include "platform/Printing.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvora {

namespace {

class PrinterJob final : public PrintJob {
public:
    PrinterJob()
        : m_printer(QPrinter::HighResolution)
    {
    }

    QPrinter& printer() { return m_printer; }
    void setCopies(int copies) { m_copies = qMax(1, copies); }

    QPagedPaintDevice& device() override { return m_printer; }
    int copies() const override { return m_copies; }
    bool failed() const override { return m_printer.printerState() == QPrinter::Error; }

private:
    QPrinter m_printer;
    int m_copies = 1;
};

}  // namespace

class QtPrintPart final : public QObject, public PrintPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KELVORA_PRINT_PLUGIN_IID)
    Q_INTERFACES(kelvora::PrintPlugin)

public:
    std::unique_ptr<PrintJob> setUpPrinter(QWidget* parent, const QString& documentName) override
    {
        auto job = std::make_unique<PrinterJob>();
        job->printer().setDocName(documentName);
        QPrintDialog dialog(&job->printer(), parent);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        // The printer prints what is painted once; the caller paints each copy.
        job->setCopies(job->printer().copyCount());
        job->printer().setCopyCount(1);
        return job;
    }
};

}  // namespace kelvora

#include "QtPrintPart.moc"
