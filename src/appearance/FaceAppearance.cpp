#include "appearance/FaceAppearance.h"

#include "platform/Dialogs.h"
#include "ui/MainWindowPort.h"

namespace kelvora {

namespace {

const QColor kNightBackground(0, 0, 0);
const QColor kNightText(0, 255, 0);
const QColor kRedLightBackground(0, 0, 0);
const QColor kRedLightText(255, 255, 255);

// One background for the window, its frames and labels, and one text colour for them all.
FaceColors uniformColors(const QColor& background, const QColor& text)
{
    FaceColors colors;
    colors.window = background;
    colors.frames.fill({background, text});
    colors.labels.fill({background, text});
    return colors;
}

}  // namespace

FaceAppearance::FaceAppearance(MainWindowPort& main, Dialogs& dialogs, QWidget* dialogParent)
    : m_main(main)
    , m_dialogs(dialogs)
    , m_dialogParent(dialogParent)
{
}

FaceColors FaceAppearance::nightColors()
{
    return uniformColors(kNightBackground, kNightText);
}

FaceColors FaceAppearance::redLightColors()
{
    return uniformColors(kRedLightBackground, kRedLightText);
}

void FaceAppearance::redLight(bool on)
{
    if (on) {
        if (!m_beforeRedLight) {
            rememberStartUp();
            m_beforeRedLight = m_main.faceColors();
        }
        m_main.setFaceColors(redLightColors());
    } else if (m_beforeRedLight) {
        m_main.setFaceColors(*m_beforeRedLight);
        m_beforeRedLight.reset();
    }
}

void FaceAppearance::chooseBackground()
{
    chooseLabelColor(LabelPart::Background);
}

void FaceAppearance::chooseForeground()
{
    chooseLabelColor(LabelPart::Text);
}

void FaceAppearance::nightMode()
{
    m_beforeRedLight.reset();
    apply(nightColors());
}

void FaceAppearance::dayMode()
{
    m_beforeRedLight.reset();
    rememberStartUp();
    m_main.setFaceColors(*m_startUp);
}

void FaceAppearance::chooseLabelColor(LabelPart part)
{
    // The dialog opens without a preset colour.
    const std::optional<QColor> chosen = m_dialogs.chooseColor(m_dialogParent, QColor());
    if (!chosen || !chosen->isValid())
        return;
    FaceColors colors = m_main.faceColors();
    for (ElementColors& label : colors.labels)
        (part == LabelPart::Background ? label.background : label.text) = *chosen;
    apply(colors);
}

void FaceAppearance::apply(const FaceColors& colors)
{
    rememberStartUp();
    m_main.setFaceColors(colors);
}

void FaceAppearance::rememberStartUp()
{
    // Nothing but these four items changes the face's colours, so until the first of them
    // does, the face shows the colours it was built with.
    if (!m_startUp)
        m_startUp = m_main.faceColors();
}

}  // namespace kelvora
