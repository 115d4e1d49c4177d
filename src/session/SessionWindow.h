#pragma once

#include "session/SessionReport.h"
#include "platform/Platform.h"
#include "ui/ToolWindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kelvora {

class MainWindowPort;

// Form4, "Observing Session Elapsed Time Calculator": the start and end marks of an observing
// session with the local, UTC and Julian Date texts the main window showed at each, the
// elapsed time, and a button that copies all of it to the clipboard as a report. Close
// destroys the window and its texts; the moment of the start mark stays with the main window.
class SessionWindow final : public ToolWindow {
    Q_OBJECT

public:
    SessionWindow(MainWindowPort& main, const Platform& platform, QWidget* parent);

    // Start Elapsed Time: empties every field, copies the start texts from the main window,
    // keeps the moment in the main window and enables End ElapsedTime.
    void markStart();
    // End ElapsedTime: writes the end texts and both elapsed times and disables the end item.
    void markEnd();

    // The label texts as shown.
    SessionTexts texts() const;
    // The report as the copy button would make it now.
    QString report() const;

private slots:
    void onCopyClicked();   // Command1: copy all times to the clipboard
    void onCloseClicked();  // Command2: close

private:
    QLabel* addValueLabel(QGroupBox* frame, SessionLabel which, int left, int width, const char* holds);
    void setLabel(SessionLabel which, const QString& text);
    QLabel*& valueLabel(SessionLabel which) { return m_labels[static_cast<size_t>(which) - 1]; }
    QLabel* valueLabel(SessionLabel which) const { return m_labels[static_cast<size_t>(which) - 1]; }
    QDateTime now() const;

    MainWindowPort& m_main;
    Platform m_platform;

    std::array<QLabel*, kSessionLabelCount> m_labels{};
    QPushButton* m_copyButton = nullptr;   // Command1
    QPushButton* m_closeButton = nullptr;  // Command2
};

}  // namespace kelvora
