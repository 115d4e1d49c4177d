#include "ui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kelvora {

QColor systemColor(SystemColor role)
{
    const QPalette palette = QGuiApplication::palette();
    switch (role) {
    case SystemColor::ScrollBar:
        return palette.color(QPalette::Midlight);
    case SystemColor::ActiveTitleBar:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::InactiveTitleBar:
        return palette.color(QPalette::Dark);
    case SystemColor::WindowBackground:
        return palette.color(QPalette::Base);
    case SystemColor::MenuText:
        return palette.color(QPalette::WindowText);
    case SystemColor::TitleBarText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::ActiveBorder:
        return palette.color(QPalette::Window);
    case SystemColor::Highlight:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::HighlightText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::ButtonFace:
        return palette.color(QPalette::Button);
    }
    return palette.color(QPalette::Window);
}

}  // namespace kelvora
