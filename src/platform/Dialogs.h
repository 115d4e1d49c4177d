#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace kelvora {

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

    virtual ~Dialogs() = default;

    // The full path chosen in a save dialog that asks before overwriting and refuses a
    // read-only file; nothing when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const SaveFileRequest& request) = 0;

    // Shows the print dialog for printer and returns the number of copies asked for, or
    // nothing when the user cancels. The printer is left set up to print one copy: the
    // caller repeats what it prints.
    virtual std::optional<int> setUpPrinter(QWidget* parent, QPrinter& printer) = 0;

    // A message box with an OK button and a title.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;

    // The colour dialog, opened on initial; the chosen colour, or nothing when the user
    // cancels.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
};

class QtDialogs final : public Dialogs {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent, const SaveFileRequest& request) override;
    std::optional<int> setUpPrinter(QWidget* parent, QPrinter& printer) override;
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
};

}  // namespace kelvora
