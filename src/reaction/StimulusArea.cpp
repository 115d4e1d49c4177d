#include "reaction/StimulusArea.h"

#include "platform/Clock.h"

#include <QMouseEvent>
#include <QPainter>

namespace kelvora {

StimulusArea::StimulusArea(const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole area: nothing beneath need be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StimulusArea::setLit(bool lit)
{
    m_lit = lit;
    update();
}

void StimulusArea::setColors(const QColor& dark, const QColor& bright)
{
    m_dark = dark;
    m_bright = bright;
    update();
}

QSize StimulusArea::sizeHint() const
{
    return {48 * fontMetrics().averageCharWidth(), 12 * fontMetrics().height()};
}

void StimulusArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), shownColor());
    if (hasFocus()) {
        // The focus shows as a thin frame in the colour that is not shown.
        painter.setPen(m_lit ? m_dark : m_bright);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void StimulusArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const qint64 instant = m_clock.now().toMSecsSinceEpoch();
    setFocus(Qt::MouseFocusReason);
    emit pressed(instant);
}

}  // namespace kelvora
