#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace kelvora {

// A print job the user has set up in the print dialog. What is painted on its device is
// printed once; the number of copies asked for is the caller's to repeat.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    virtual QPagedPaintDevice& device() = 0;
    // The copies asked for in the dialog, at least 1.
    virtual int copies() const = 0;
    // Whether the printer reported an error, asked once the painting has ended.
    virtual bool failed() const = 0;
};

// The print dialog and the printer, in the plugin kelvora-print.so beside the program: Qt's
// print support is loaded with the first print instead of at every start.
//
// Plain C++ on purpose: the plugin and the program share this header, not its code.
class PrintPlugin {
public:
    virtual ~PrintPlugin() = default;

    // Shows the print dialog; the job it set up, or nothing when the user cancels.
    virtual std::unique_ptr<PrintJob> setUpPrinter(QWidget* parent, const QString& documentName) = 0;
};

}  // namespace kelvora

#define KELVORA_PRINT_PLUGIN_IID "org.example.kelvora.PrintPlugin/1.0"
Q_DECLARE_INTERFACE(kelvora::PrintPlugin, KELVORA_PRINT_PLUGIN_IID)
