#pragma once

#include "ui/ToolWindow.h"

#include <string_view>

class QPushButton;
class QTextEdit;

namespace kelvora {

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class InformationControl {
    Window,  // Form3
    Text,    // Text1: the information text
    Close,   // Command1 "Close"
};

constexpr std::string_view objectName(InformationControl control)
{
    switch (control) {
    case InformationControl::Window: return "Form3";
    case InformationControl::Text: return "Text1";
    case InformationControl::Close: return "Command1";
    }
    return {};
}

// Form3: the explanatory text on the time scales the clock shows. The text can be scrolled,
// selected and copied but not edited. Close hides the window; it keeps its place and text
// until the program ends.
class InformationWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit InformationWindow(QWidget* parent = nullptr);

    // The information text as stored with the program: CR LF line ends, none at the end.
    static QString informationText();

    // Puts the information text into its text box, replacing whatever it held.
    void showInformation();

private slots:
    void onCloseClicked();

private:
    QTextEdit* m_textBox = nullptr;        // InformationControl::Text
    QPushButton* m_closeButton = nullptr;  // InformationControl::Close
};

}  // namespace kelvora
