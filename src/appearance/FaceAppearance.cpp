#include "appearance/FaceAppearance.h"

#include "platform/Dialogs.h"
#include "ui/MainWindowPort.h"

namespace kelvora {

namespace {

const QColor kNightBackground(0, 0, 0);
const QColor kNightText(0, 255, 0);

}  // namespace

FaceAppearance::FaceAppearance(MainWindowPort& main, Dialogs& dialogs, QWidget* dialogParent)
    : m_main(main)
    , m_dialogs(dialogs)
    , m_dialogParent(dialogParent)
{
}

FaceColors FaceAppearance::nightColors()
{
    FaceColors night;
    night.window = kNightBackground;
    night.frames.fill({kNightBackground, kNightText});
    night.labels.fill({kNightBackground, kNightText});
    return night;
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
    apply(nightColors());
}

void FaceAppearance::dayMode()
{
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
