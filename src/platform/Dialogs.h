#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace kelvora {

class PrintJob;

// The common dialogs and message boxes. The product shows Qt's own dialogs; tests answer
// with a path, a number of copies, a cancel, and record the messages.
class Dialogs {
public:
    struct SaveFileRequest {
        QString title;
        QString proposedName;   // file name offered in the name field
        QString defaultSuffix;  // added when the user types a name without one
        QStringList filters;    // "Text Files (*.txt)" and the like; the first is selected
        QString directory;      // where the dialog opens; empty for its own choice
    };

    struct OpenFileRequest {
        QString title;
        QStringList filters;  // "IERS Rapid Service Files (finals*)" and the like; the first is selected
        QString directory;    // where the dialog opens; empty for its own choice
    };

    virtual ~Dialogs() = default;

    // The full path chosen in a save dialog that asks before overwriting and refuses a
    // read-only file; nothing when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const SaveFileRequest& request) = 0;

    // The full path of an existing file chosen in an open dialog; nothing when the user
    // cancels.
    virtual std::optional<QString> chooseOpenFile(QWidget* parent, const OpenFileRequest& request) = 0;

    // Shows the print dialog and returns the job it set up, or nothing when the user cancels.
    // Where printing is not available, says why in a message box and returns nothing.
    virtual std::unique_ptr<PrintJob> setUpPrinter(QWidget* parent, const QString& documentName) = 0;

    // A message box with an OK button and a title.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;

    // A question with Yes and No buttons and a title; true for Yes. Closing the box answers No.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;

    // The colour dialog, opened on initial; the chosen colour, or nothing when the user
    // cancels.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
};

class QtDialogs final : public Dialogs {
public:
    // The print dialog and printer come from the plugin at printPartPath, loaded with the
    // first print; by default kelvora-print.so beside the program.
    explicit QtDialogs(QString printPartPath = QString());

    std::optional<QString> chooseSaveFile(QWidget* parent, const SaveFileRequest& request) override;
    std::optional<QString> chooseOpenFile(QWidget* parent, const OpenFileRequest& request) override;
    std::unique_ptr<PrintJob> setUpPrinter(QWidget* parent, const QString& documentName) override;
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;

private:
    QString m_printPartPath;
};

}  // namespace kelvora
