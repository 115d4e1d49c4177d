#pragma once

#include "ui/ToolWindow.h"

class QPushButton;
class QTextEdit;

namespace kelvora {

// Form3: the explanatory text on the time scales the clock shows. The text can be scrolled,
// selected and copied but not edited. Close hides the window; it keeps its place and text
// until the program ends.
class InformationWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit InformationWindow(QWidget* parent = nullptr);

    // The information text as stored with the program: CR LF line ends, none at the end.
    static QString informationText();

    // Puts the information text into its text box (Text1), replacing whatever it held.
    void showInformation();

private slots:
    void onCloseClicked();

private:
    QTextEdit* m_textBox = nullptr;        // Text1
    QPushButton* m_closeButton = nullptr;  // Command1
};

}  // namespace kelvora
