#pragma once

#include "ui/FaceColors.h"

#include <optional>

class QWidget;

namespace kelvora {

class Dialogs;
class MainWindowPort;

// The colours of the clock face, as the four items of Preferences › Change Colors set them: a
// background or a text colour for the eleven display labels chosen in the colour dialog, the
// night scheme (black with green text) and the day scheme, which is the face's start-up look.
// Nothing is stored; every start shows the start-up colours.
class FaceAppearance {
public:
    // dialogParent is the window the colour dialog belongs to.
    FaceAppearance(MainWindowPort& main, Dialogs& dialogs, QWidget* dialogParent);

    // Background Colors and Foreground Colors: a colour from the dialog for the eleven labels;
    // a cancelled dialog changes nothing.
    void chooseBackground();
    void chooseForeground();

    // Night Mode: black backgrounds, green captions and texts, for the window, every frame and
    // every label. Day Mode: the colours the face showed before its first change.
    void nightMode();
    void dayMode();

    // Red Light: black backgrounds with the lightest text, which Red Light turns into red on
    // black; turned off, the face gets back the colours it had before. Night Mode and Day Mode
    // set their own colours, and a Red Light turned off after them leaves those.
    void redLight(bool on);

    // The night scheme.
    static FaceColors nightColors();
    // The face's scheme under Red Light.
    static FaceColors redLightColors();

private:
    enum class LabelPart { Background, Text };

    void chooseLabelColor(LabelPart part);
    void apply(const FaceColors& colors);
    void rememberStartUp();

    MainWindowPort& m_main;
    Dialogs& m_dialogs;
    QWidget* m_dialogParent;
    // The start-up colours, taken just before the first change.
    std::optional<FaceColors> m_startUp;
    // The colours before Red Light, while it is on.
    std::optional<FaceColors> m_beforeRedLight;
};

}  // namespace kelvora
