#pragma once

#include "ui/ToolWindow.h"
#include "platform/Platform.h"
#include "stores/SettingsFiles.h"

#include <QList>

#include <string_view>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class Beeper;

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class LongitudeControl {
    Window,            // Form11
    Frame,             // Frame1
    DmsHemisphere,     // Combo1
    Degrees,           // Text1
    Minutes,           // Text2
    Seconds,           // Text3
    DegreesCaption,    // Label1 "Deg"
    MinutesCaption,    // Label2 "Min"
    SecondsCaption,    // Label3 "Sec"
    DmsEnter,          // Command1
    DecimalHemisphere,  // Combo2
    WholeDegrees,      // Text4
    DecimalPoint,      // Label6
    Hundredths,        // Text5
    DecimalEnter,      // Command4
    DecimalCaption,    // Label4 "Decimal format"
    Clear,             // Command2
    StoredText,        // Label5: the stored longitude text or what went wrong
    Close,             // Command3
};

constexpr std::string_view objectName(LongitudeControl control)
{
    switch (control) {
    case LongitudeControl::Window: return "Form11";
    case LongitudeControl::Frame: return "Frame1";
    case LongitudeControl::DmsHemisphere: return "Combo1";
    case LongitudeControl::Degrees: return "Text1";
    case LongitudeControl::Minutes: return "Text2";
    case LongitudeControl::Seconds: return "Text3";
    case LongitudeControl::DegreesCaption: return "Label1";
    case LongitudeControl::MinutesCaption: return "Label2";
    case LongitudeControl::SecondsCaption: return "Label3";
    case LongitudeControl::DmsEnter: return "Command1";
    case LongitudeControl::DecimalHemisphere: return "Combo2";
    case LongitudeControl::WholeDegrees: return "Text4";
    case LongitudeControl::DecimalPoint: return "Label6";
    case LongitudeControl::Hundredths: return "Text5";
    case LongitudeControl::DecimalEnter: return "Command4";
    case LongitudeControl::DecimalCaption: return "Label4";
    case LongitudeControl::Clear: return "Command2";
    case LongitudeControl::StoredText: return "Label5";
    case LongitudeControl::Close: return "Command3";
    }
    return {};
}

// Form11: the observer's longitude, entered as degrees, minutes and seconds (Combo1, Text1,
// Text2, Text3, Command1) or as decimal degrees with hundredths (Combo2, Text4, Text5,
// Command4). An accepted Enter shows the entry in both forms and stores the longitude text
// ("W075.50") in "Userlongitude"; opening the window shows the stored one. Everything lives
// in the controls and the file; the window keeps nothing else. What an Enter takes, refuses
// or shows, and how a stored text is read back, are the rules of settings/LongitudeEntry: the
// window reads its boxes, asks them, and shows and stores what they give.
class LongitudeWindow final : public ToolWindow {
    Q_OBJECT

public:
    // What Label5 says when "Userlongitude" cannot be written at the degrees, minutes and
    // seconds Enter.
    static QString notSavedMessage();

    explicit LongitudeWindow(const Platform& platform, QWidget* parent = nullptr);

private slots:
    void onDmsEnterClicked();
    void onDecimalEnterClicked();
    void onClearClicked();
    void onCloseClicked();
    void refuseKey();

private:
    // The frame's two rows, the controls on the window itself, then what assistive technology
    // hears, the keyboard's order and the connections.
    void buildDegreesMinutesSecondsRow();
    void buildDecimalRow();
    void buildWindowControls();
    void nameControls();
    void connectControls();
    void load();
    QLineEdit* addNumberBox(LongitudeControl name, int left, int top, int limit, const char* toolTip);
    QComboBox* addHemisphereBox(LongitudeControl name, int top, const char* toolTip);
    QLabel* addLabel(QWidget* parent, LongitudeControl name, const QString& caption, int left,
                     int top, int width, int height);
    QPushButton* addButton(QWidget* parent, LongitudeControl name, const QString& caption,
                           int left, int top, int width, int height, const char* toolTip);

    void refuseEntry(QLineEdit* box, const QString& message);

    SettingsFiles m_settings;
    Beeper* m_beeper = nullptr;

    QGroupBox* m_frame = nullptr;                 // Frame1
    QComboBox* m_dmsHemisphere = nullptr;         // Combo1
    QLineEdit* m_degreesBox = nullptr;            // Text1
    QLineEdit* m_minutesBox = nullptr;            // Text2
    QLineEdit* m_secondsBox = nullptr;            // Text3
    QLabel* m_degreesCaption = nullptr;           // Label1
    QLabel* m_minutesCaption = nullptr;           // Label2
    QLabel* m_secondsCaption = nullptr;           // Label3
    QPushButton* m_dmsEnterButton = nullptr;      // Command1
    QComboBox* m_decimalHemisphere = nullptr;     // Combo2
    QLineEdit* m_wholeDegreesBox = nullptr;       // Text4
    QLabel* m_decimalPoint = nullptr;             // Label6
    QLineEdit* m_hundredthsBox = nullptr;         // Text5
    QPushButton* m_decimalEnterButton = nullptr;  // Command4
    QLabel* m_decimalCaption = nullptr;           // Label4
    QPushButton* m_clearButton = nullptr;         // Command2
    QLabel* m_storedText = nullptr;               // Label5: the stored longitude text
    QPushButton* m_closeButton = nullptr;         // Command3

    QList<QLineEdit*> m_numberBoxes;  // the five digit boxes, emptied by Clear
};

}  // namespace kelvora
