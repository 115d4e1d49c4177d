#pragma once

#include "ui/ToolWindow.h"
#include "platform/Platform.h"
#include "settings/SettingsFiles.h"

#include <array>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class Beeper;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onDmsEnterClicked();
    void onDecimalEnterClicked();
    void onClearClicked();
    void onCloseClicked();

private:
    // A digit box and the most characters the user may type into it.
    struct NumberBox {
        QLineEdit* box = nullptr;
        int limit = 0;
    };

    void load();
    QLineEdit* addNumberBox(size_t slot, const char* name, int left, int top, int limit,
                            const char* toolTip);
    QComboBox* addHemisphereBox(const char* name, int top, const char* toolTip);
    QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, int left,
                     int top, int width, int height);
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                           int left, int top, int width, int height, const char* toolTip);

    const NumberBox* numberBox(QObject* watched) const;
    QComboBox* hemisphereBox(QObject* watched) const;
    bool filterDigitKey(const NumberBox& box, QKeyEvent* event);
    bool filterHemisphereKey(QComboBox* combo, QKeyEvent* event);
    void refuseKey();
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

    std::array<NumberBox, 5> m_numberBoxes{};
};

}  // namespace kelvora
