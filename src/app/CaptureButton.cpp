#include "app/CaptureButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace kelvora {

CaptureButton::CaptureButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

clock::EventInstant CaptureButton::stamp(clock::CaptureMethod method) const
{
    return m_stamp ? m_stamp(method) : clock::EventInstant{};
}

clock::EventInstant CaptureButton::takeInstant()
{
    if (m_pressed)
        return *std::exchange(m_pressed, std::nullopt);
    return stamp(clock::CaptureMethod::Button);
}

void CaptureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = stamp(clock::CaptureMethod::Button);
    QPushButton::mousePressEvent(event);
}

void CaptureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The click, if the release makes one, has taken the instant; a press dragged off the
    // button and let go there leaves none behind for a later click.
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed.reset();
}

void CaptureButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_pressed = stamp(clock::CaptureMethod::Key);
    QPushButton::keyPressEvent(event);
}

void CaptureButton::keyReleaseEvent(QKeyEvent* event)
{
    QPushButton::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_pressed.reset();
}

}  // namespace kelvora
