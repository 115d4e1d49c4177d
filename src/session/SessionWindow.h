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

    // The label texts as shown, by label number.
    SessionTexts texts() const;
    // The report as the copy button would make it now.
    QString report() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void onCommand1Click();  // copy all times to the clipboard
    void onCommand2Click();  // close

private:
    QLabel* addValueLabel(QGroupBox* frame, int number, int left, int width, const char* holds);
    void setLabel(int number, const QString& text);
    QDateTime now() const;

    MainWindowPort& m_main;
    Platform m_platform;

    std::array<QLabel*, 17> m_labels{};  // by number; [0] unused
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace kelvora
