#include "sky/NightChart.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr double kTopAltitude = 90.0;
constexpr int kStepsPerHourFallback = 12;

// The sky's colours by the Sun's altitude: day, civil, nautical and astronomical twilight,
// night.
QColor skyColor(double sunAltitude)
{
    if (sunAltitude >= -50.0 / 60)
        return QColor(0x86, 0xa8, 0xd4);
    if (sunAltitude >= -6)
        return QColor(0x4d, 0x6c, 0xa6);
    if (sunAltitude >= -12)
        return QColor(0x2e, 0x47, 0x7c);
    if (sunAltitude >= -18)
        return QColor(0x1a, 0x2a, 0x52);
    return QColor(0x0a, 0x12, 0x2a);
}

QString degreesText(double degrees)
{
    const long rounded = std::lround(degrees);
    return (rounded < 0 ? QStringLiteral("\u2212") : QString()) + QString::number(std::labs(rounded))
        + QStringLiteral("\u00b0");
}

}  // namespace

NightChart::NightChart(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Altitude chart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NightChart::setData(NightChartData data)
{
    m_data = std::move(data);
    m_cursor = std::clamp(m_cursor, 0, std::max(0, m_data.steps() - 1));
    m_curve = std::clamp(m_curve, 0, std::max(0, static_cast<int>(m_data.curves.size()) - 1));
    moveCursor(m_cursor, m_curve);
    update();
}

void NightChart::setNow(std::optional<double> ut)
{
    if (ut == m_now)
        return;
    m_now = ut;
    update();
}

QString NightChart::cursorText() const
{
    if (m_data.steps() == 0)
        return QStringLiteral("No night to show");
    const QString time = m_data.zone.localOf(m_data.at(m_cursor)).toString(QStringLiteral("HH:mm"));
    if (m_data.curves.empty())
        return QStringLiteral("%1: the Sun at %2").arg(time, degreesText(m_data.sunAltitudes[static_cast<size_t>(m_cursor)]));
    const NightChartData::Curve& curve = m_data.curves[static_cast<size_t>(m_curve)];
    const double altitude = curve.altitudes[static_cast<size_t>(m_cursor)];
    return QStringLiteral("%1 at %2: %3 %4")
        .arg(curve.name, time, degreesText(altitude),
             altitude >= 0 ? QStringLiteral("up") : QStringLiteral("below the horizon"));
}

void NightChart::moveCursor(int step, int curve)
{
    m_cursor = std::clamp(step, 0, std::max(0, m_data.steps() - 1));
    m_curve = std::clamp(curve, 0, std::max(0, static_cast<int>(m_data.curves.size()) - 1));
    const QString text = cursorText();
    if (text != accessibleDescription()) {
        setAccessibleDescription(text);
        setToolTip(text);
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

QSize NightChart::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 80, fontMetrics().lineSpacing() * 18};
}

QSize NightChart::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 50, fontMetrics().lineSpacing() * 12};
}

QRectF NightChart::plotArea(const QRectF& area, const QFontMetricsF& metrics) const
{
    const double left = metrics.horizontalAdvance(QStringLiteral("90\u00b0")) + metrics.averageCharWidth();
    const double bottom = metrics.lineSpacing() * 1.4;
    const double top = metrics.lineSpacing() * 0.6;
    const double right = metrics.averageCharWidth() * 2;
    return area.adjusted(left, top, -right, -bottom);
}

int NightChart::stepAtX(double x) const
{
    const QRectF plot = plotArea(QRectF(rect()), QFontMetricsF(font()));
    if (m_data.steps() < 2)
        return 0;
    const double fraction = (x - plot.left()) / plot.width();
    return static_cast<int>(std::lround(fraction * (m_data.steps() - 1)));
}

void NightChart::render(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, palette().color(QPalette::Window));
    const QFontMetricsF metrics(painter.font());
    const QRectF plot = plotArea(area, metrics);
    const int steps = m_data.steps();
    if (steps < 2) {
        painter.restore();
        return;
    }
    const auto xOf = [&](int index) { return plot.left() + plot.width() * index / (steps - 1); };
    const auto yOf = [&](double altitude) {
        return plot.bottom() - plot.height() * std::clamp(altitude, 0.0, kTopAltitude) / kTopAltitude;
    };

    // The sky behind, column by column, on whole pixels so that no seam shows between them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i + 1 < steps; ++i) {
        const double sun = (m_data.sunAltitudes[static_cast<size_t>(i)] + m_data.sunAltitudes[static_cast<size_t>(i + 1)]) / 2;
        const QRectF column(QPointF(std::round(xOf(i)), plot.top()), QPointF(std::round(xOf(i + 1)), plot.bottom()));
        painter.fillRect(column, skyColor(sun));
    }
    painter.setRenderHint(QPainter::Antialiasing);

    // The altitude scale and the hours.
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 0));
    for (int altitude = 0; altitude <= 90; altitude += 30) {
        const double y = yOf(altitude);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(text);
    for (int altitude = 0; altitude <= 90; altitude += 30) {
        const QRectF label(area.left(), yOf(altitude) - metrics.height() / 2, plot.left() - area.left() - 3, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(altitude) + QStringLiteral("\u00b0"));
    }
    const int stepsPerHour = m_data.step > 0 ? static_cast<int>(std::lround(1.0 / 24 / m_data.step)) : kStepsPerHourFallback;
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00")) * 2.2;
    const int hoursApart = std::max(1, static_cast<int>(std::ceil(labelWidth / (plot.width() * stepsPerHour / (steps - 1)))));
    for (int i = 0; i < steps; ++i) {
        const QDateTime local = m_data.zone.localOf(m_data.at(i));
        if (local.time().minute() != 0 || local.time().hour() % hoursApart != 0)
            continue;
        const double x = xOf(i);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(text);
        painter.drawText(QRectF(x - labelWidth / 2, plot.bottom() + 2, labelWidth, metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, local.toString(QStringLiteral("HH")));
    }

    // The threshold.
    painter.setPen(QPen(QColor(0xff, 0xe0, 0x80), 1.2, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), yOf(m_data.threshold)), QPointF(plot.right(), yOf(m_data.threshold)));

    // The curves, above the horizon only.
    for (size_t c = 0; c < m_data.curves.size(); ++c) {
        const NightChartData::Curve& curve = m_data.curves[c];
        QPainterPath path;
        bool drawing = false;
        for (int i = 0; i < steps; ++i) {
            const double altitude = curve.altitudes[static_cast<size_t>(i)];
            if (altitude < 0) {
                drawing = false;
                continue;
            }
            const QPointF point(xOf(i), yOf(altitude));
            drawing ? path.lineTo(point) : path.moveTo(point);
            drawing = true;
        }
        painter.setPen(QPen(curve.color, static_cast<int>(c) == m_curve ? 2.6 : 1.6));
        painter.drawPath(path);
    }

    // The legend on a dark strip, as many names as fit in the top line.
    double legendWidth = metrics.averageCharWidth();
    int shown = 0;
    for (const NightChartData::Curve& curve : m_data.curves) {
        const double width = metrics.horizontalAdvance(curve.name) + metrics.averageCharWidth() * 2;
        if (plot.left() + legendWidth + width > plot.right())
            break;
        legendWidth += width;
        ++shown;
    }
    painter.fillRect(QRectF(plot.left(), plot.top(), legendWidth, metrics.lineSpacing() + 4), QColor(0, 0, 0, 150));
    double x = plot.left() + metrics.averageCharWidth();
    for (int c = 0; c < shown; ++c) {
        const NightChartData::Curve& curve = m_data.curves[static_cast<size_t>(c)];
        painter.setPen(curve.color);
        painter.drawText(QPointF(x, plot.top() + metrics.ascent() + 2), curve.name);
        x += metrics.horizontalAdvance(curve.name) + metrics.averageCharWidth() * 2;
    }

    // Now, and the cursor.
    if (m_now && *m_now >= m_data.start && *m_now <= m_data.at(steps - 1)) {
        const double nowX = plot.left() + plot.width() * (*m_now - m_data.start) / (m_data.at(steps - 1) - m_data.start);
        painter.setPen(QPen(QColor(0xff, 0x60, 0x60), 1.5));
        painter.drawLine(QPointF(nowX, plot.top()), QPointF(nowX, plot.bottom()));
    }
    painter.restore();
}

void NightChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, QRectF(rect()));
    if (m_data.steps() >= 2 && (hasFocus() || underMouse())) {
        const QRectF plot = plotArea(QRectF(rect()), QFontMetricsF(font()));
        const double x = plot.left() + plot.width() * m_cursor / (m_data.steps() - 1);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void NightChart::keyPressEvent(QKeyEvent* event)
{
    const int hour = m_data.step > 0 ? static_cast<int>(std::lround(1.0 / 24 / m_data.step)) : kStepsPerHourFallback;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(m_cursor - 1, m_curve); break;
    case Qt::Key_Right: moveCursor(m_cursor + 1, m_curve); break;
    case Qt::Key_PageUp: moveCursor(m_cursor - hour, m_curve); break;
    case Qt::Key_PageDown: moveCursor(m_cursor + hour, m_curve); break;
    case Qt::Key_Home: moveCursor(0, m_curve); break;
    case Qt::Key_End: moveCursor(m_data.steps() - 1, m_curve); break;
    case Qt::Key_Up: moveCursor(m_cursor, m_curve - 1); break;
    case Qt::Key_Down: moveCursor(m_cursor, m_curve + 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void NightChart::mouseMoveEvent(QMouseEvent* event)
{
    moveCursor(stepAtX(event->position().x()), m_curve);
    QToolTip::showText(event->globalPosition().toPoint(), cursorText(), this);
}

void NightChart::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    moveCursor(stepAtX(event->position().x()), m_curve);
}

void NightChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

}  // namespace kelvora
