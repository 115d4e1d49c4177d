/*
 * Draws the night's altitude chart and moves a cursor over it. setData() and setNow() store the
 * data and the current instant. Every drawing, on screen or into another painter, goes through
 * render(), which lays out a Frame from the area and font (plot, hour row, legend) and then paints
 * sky, scale, curves, names, legend and the now line in that order, each over the one before.
 * paintEvent() adds the cursor line and focus frame on top. Keys, pointer motion and clicks all
 * pass through moveCursor(), which clamps step and curve and republishes cursorText() as
 * accessible description and tooltip.
 */
#include "sky/NightChart.h"

#include "ui/RedLight.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvora {

namespace {

constexpr double kTopAltitude = 90.0;
constexpr int kStepsPerHourFallback = 12;

// The sky's shades by the Sun's altitude: day, civil, nautical and astronomical twilight,
// night. Dark enough, even by day, that every line and name drawn on them stands out at least
// 3:1, and the greys Red Light turns them into stay dark too.
QColor skyColor(double sunAltitude)
{
    // -50/60 degrees is the standard altitude of the Sun's centre at rising and setting; below it
    // the twilight bands follow in 6 degree steps, each boundary going to the lighter shade, so
    // exactly -6 is still civil twilight.
    if (sunAltitude >= -50.0 / 60)
        return QColor(0x33, 0x52, 0x7f);
    if (sunAltitude >= -6)
        return QColor(0x28, 0x3f, 0x6b);
    if (sunAltitude >= -12)
        return QColor(0x1c, 0x2d, 0x55);
    if (sunAltitude >= -18)
        return QColor(0x12, 0x1d, 0x3d);
    return QColor(0x08, 0x0d, 0x1f);
}

// The curves' colours, light ones: the Moon's first, then the targets' in turn.
const std::array<QColor, 9> kCurveColors = {
    QColor(0xff, 0xff, 0xff), QColor(0xff, 0xc9, 0x4d), QColor(0x7f, 0xe0, 0xef),
    QColor(0xff, 0x9e, 0x9e), QColor(0xb5, 0xe0, 0x8a), QColor(0xe5, 0xb8, 0xee),
    QColor(0xff, 0xf2, 0x7a), QColor(0x9f, 0xd0, 0xff), QColor(0xff, 0xb8, 0xd2),
};
// In Red Light only lightness is left, so every line is white and its pattern tells it.
const QColor kRedLightLine(0xff, 0xff, 0xff);
const QColor kThresholdColor(0xff, 0xe0, 0x80);
const QColor kNowColor(0xff, 0x8a, 0x8a);
const QColor kNameGround(0, 0, 0, 170);

// The targets' dashes, in multiples of the line's width: each one different.
const std::array<QList<qreal>, 8> kTargetDashes = {
    QList<qreal>{5, 2},       QList<qreal>{1, 2},          QList<qreal>{5, 2, 1, 2},
    QList<qreal>{5, 2, 1, 2, 1, 2}, QList<qreal>{9, 3},    QList<qreal>{2, 2},
    QList<qreal>{9, 2, 2, 2}, QList<qreal>{1, 4},
};
constexpr double kMoonWidth = 3.0;
constexpr double kTargetWidth = 2.0;

QString degreesText(double degrees)
{
    // Rounds first so the sign follows the number shown: -0.4 gives "0°", -0.6 gives "−1°" with a
    // typographic minus sign.
    const long rounded = std::lround(degrees);
    return (rounded < 0 ? QStringLiteral("\u2212") : QString()) + QString::number(std::labs(rounded))
        + QStringLiteral("\u00b0");
}

}  // namespace

QPen curvePen(int index, bool redLight, bool chosen)
{
    // Colours repeat after nine and dashes after eight: index 9 takes the Moon's colour and index
    // 1's dashes.
    const size_t colour = static_cast<size_t>(index) % kCurveColors.size();
    QPen pen(redLight ? kRedLightLine : kCurveColors[colour]);
    // Flat caps end each dash exactly at its length.
    pen.setCapStyle(Qt::FlatCap);
    if (index == 0) {
        // A chosen curve is one unit wider: 3 becomes 4 for the Moon, 2 becomes 3 for a target.
        pen.setWidthF(kMoonWidth + (chosen ? 1.0 : 0.0));
        return pen;
    }
    pen.setWidthF(kTargetWidth + (chosen ? 1.0 : 0.0));
    // Qt counts dash lengths in pen widths, so a chosen, wider line keeps its pattern, scaled up.
    pen.setDashPattern(kTargetDashes[static_cast<size_t>(index - 1) % kTargetDashes.size()]);
    return pen;
}

// Where the parts of one drawing go: the plot, the hours below it, the legend below them.
struct NightChart::Frame {
    QRectF area;
    QRectF plot;
    QRectF legend;
    QFontMetricsF metrics;
    int steps = 0;
    double first = 0.0;  // the instants of the first and the last step
    double last = 0.0;

    // Step index to x: with 145 steps over a 600 pixel plot, step 72 lands at left + 300. The max
    // keeps a single step from dividing by zero.
    double xOf(int index) const { return plot.left() + plot.width() * index / std::max(1, steps - 1); }
    // Places any instant by time rather than by step, for the now line that falls between steps.
    double xAt(double ut) const { return plot.left() + plot.width() * (ut - first) / (last - first); }
    double yOf(double altitude) const
    {
        // Altitudes outside 0 to 90 are pinned to the plot's edges: -5 draws on the bottom, 95 on
        // the top.
        return plot.bottom() - plot.height() * std::clamp(altitude, 0.0, kTopAltitude) / kTopAltitude;
    }
    double sampleWidth() const { return metrics.lineSpacing() * 2.2; }
    double entryWidth(const QString& name) const
    {
        // One legend entry: the pattern sample, three average characters of space, then the name;
        // frameOf() and drawLegend() both use this width, so the rows they count and draw agree.
        return sampleWidth() + metrics.averageCharWidth() * 3 + metrics.horizontalAdvance(name);
    }
};

NightChart::NightChart(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking lets the cursor follow the pointer without a button held.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Altitude chart"));
    // render() fills its whole area first, so Qt need not clear the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NightChart::setData(NightChartData data)
{
    m_data = std::move(data);
    // The old cursor and curve are pinned into the new data's ranges, 0 where it is empty, and
    // moveCursor() then retells the description for the new data.
    m_cursor = std::clamp(m_cursor, 0, std::max(0, m_data.steps() - 1));
    m_curve = std::clamp(m_curve, 0, std::max(0, static_cast<int>(m_data.curves.size()) - 1));
    moveCursor(m_cursor, m_curve);
    update();
}

void NightChart::setNow(std::optional<double> ut)
{
    // An unchanged instant, or no instant twice, asks for no repaint.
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
    // Without curves the text tells the Sun's altitude at the cursor instead.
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
    // Only a changed text is announced, so steps that read the same send no repeated
    // DescriptionChanged events to assistive tools.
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

NightChart::Frame NightChart::frameOf(const QRectF& area, const QFontMetricsF& metrics) const
{
    // The frame keeps the metrics of the painter it will draw with, so a printer's or a file's
    // font sizes the margins.
    Frame frame{area, {}, {}, metrics};
    frame.steps = m_data.steps();
    frame.first = m_data.at(0);
    // first and last are the instants of step 0 and the final step; xAt() divides by their
    // difference.
    frame.last = m_data.at(std::max(1, frame.steps - 1));
    // The left margin fits the widest altitude label, "90°", plus one average character.
    const double left = metrics.horizontalAdvance(QStringLiteral("90\u00b0")) + metrics.averageCharWidth();
    const double right = metrics.averageCharWidth() * 2;
    const double top = metrics.lineSpacing() * 0.6;
    const double hours = metrics.lineSpacing() * 1.4;
    // As many lines of legend as its entries need across the width.
    const double width = area.width() - left - right;
    // Counts legend rows the way drawLegend() wraps: an entry wraps only when it is not first in
    // its row, so one wider than the whole width still takes a single row. Entries 100, 100 and
    // 100 wide in 250 of width put the first two on one row and the third on a second: two rows.
    int lines = m_data.curves.empty() ? 0 : 1;
    double x = 0.0;
    for (const NightChartData::Curve& curve : m_data.curves) {
        const double entry = frame.entryWidth(curve.name);
        if (x > 0.0 && x + entry > width) {
            ++lines;
            x = 0.0;
        }
        x += entry;
    }
    const double legendHeight = lines * metrics.lineSpacing();
    // The plot takes what is left inside the margins, the hour row and the legend; the legend sits
    // one hour row below the plot, at its left edge.
    frame.plot = area.adjusted(left, top, -right, -(hours + legendHeight));
    frame.legend = QRectF(frame.plot.left(), frame.plot.bottom() + hours, width, legendHeight);
    return frame;
}

int NightChart::stepAtX(double x) const
{
    // Uses the widget's rect and font, as paintEvent() does, so x maps onto the steps as drawn.
    const Frame frame = frameOf(QRectF(rect()), QFontMetricsF(font()));
    if (m_data.steps() < 2)
        return 0;
    const double fraction = (x - frame.plot.left()) / frame.plot.width();
    // The nearest step to x; a point beside the plot gives a step out of range, which moveCursor()
    // clamps to the first or last.
    return static_cast<int>(std::lround(fraction * (m_data.steps() - 1)));
}

bool NightChart::redLightOn() const
{
    const RedLight* redLight = RedLight::current();
    // Without a RedLight the chart draws in colour.
    return redLight && redLight->isOn();
}

void NightChart::render(QPainter& painter, const QRectF& area, bool redLight) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, palette().color(QPalette::Window));
    // With fewer than two steps only the window ground is drawn, as the layout needs a first and a
    // last instant apart.
    if (m_data.steps() >= 2) {
        const Frame frame = frameOf(area, QFontMetricsF(painter.font()));
        drawSky(painter, frame);
        drawScale(painter, frame, redLight);
        drawCurves(painter, frame, redLight);
        drawNames(painter, frame, redLight);
        drawLegend(painter, frame, redLight);
        drawNow(painter, frame, redLight);
    }
    painter.restore();
}

void NightChart::renderWithHeading(QPainter& painter, const QRectF& area, const QString& heading) const
{
    const QFontMetricsF metrics(painter.font());
    // The heading band is 1.6 lines tall; the chart fills the rest of the area below it, in
    // colour.
    const QRectF line(area.left(), area.top(), area.width(), metrics.lineSpacing() * 1.6);
    painter.fillRect(line, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(line.adjusted(metrics.averageCharWidth(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, heading);
    render(painter, area.adjusted(0, line.height(), 0, 0));
}

void NightChart::drawSky(QPainter& painter, const Frame& frame) const
{
    // Column by column, on whole pixels so that no seam shows between them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i + 1 < frame.steps; ++i) {
        // Each column spans steps i to i+1 and takes the shade of the mean of their two Sun
        // altitudes.
        const double sun = (m_data.sunAltitudes[static_cast<size_t>(i)] + m_data.sunAltitudes[static_cast<size_t>(i + 1)]) / 2;
        // Rounded edges with antialiasing off make each column end on the pixel where the next
        // begins.
        const QRectF column(QPointF(std::round(frame.xOf(i)), frame.plot.top()),
                            QPointF(std::round(frame.xOf(i + 1)), frame.plot.bottom()));
        painter.fillRect(column, skyColor(sun));
    }
    painter.restore();
}

void NightChart::drawScale(QPainter& painter, const Frame& frame, bool redLight) const
{
    const QFontMetricsF& metrics = frame.metrics;
    const QRectF& plot = frame.plot;
    const QColor text = palette().color(QPalette::WindowText);
    // Faint lines at 0, 30, 60 and 90 degrees; width 0 is Qt's one-pixel cosmetic pen.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 0));
    for (int altitude = 0; altitude <= 90; altitude += 30)
        painter.drawLine(QPointF(plot.left(), frame.yOf(altitude)), QPointF(plot.right(), frame.yOf(altitude)));
    painter.setPen(text);
    for (int altitude = 0; altitude <= 90; altitude += 30) {
        const QRectF label(frame.area.left(), frame.yOf(altitude) - metrics.height() / 2,
                           plot.left() - frame.area.left() - 3, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(altitude) + QStringLiteral("\u00b0"));
    }
    const int steps = frame.steps;
    // Steps per hour from a step in days: 5 minutes, 1/288 day, gives 12; a step of 0 or less
    // falls back to 12.
    const int stepsPerHour = m_data.step > 0 ? static_cast<int>(std::lround(1.0 / 24 / m_data.step)) : kStepsPerHourFallback;
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00")) * 2.2;
    // Hours between labels so that they do not crowd: a 600 pixel plot over 145 steps of 5 minutes
    // gives 50 pixels an hour, so with labels 30 pixels wide every hour is marked; at 120 pixels,
    // 10 pixels an hour, every third.
    const int hoursApart = std::max(1, static_cast<int>(std::ceil(labelWidth / (plot.width() * stepsPerHour / (steps - 1)))));
    for (int i = 0; i < steps; ++i) {
        const QDateTime local = m_data.zone.localOf(m_data.at(i));
        // Only steps that fall on a whole local hour divisible by hoursApart get a line and a
        // label; a step that misses the hour by a minute marks nothing.
        if (local.time().minute() != 0 || local.time().hour() % hoursApart != 0)
            continue;
        const double x = frame.xOf(i);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(text);
        painter.drawText(QRectF(x - labelWidth / 2, plot.bottom() + 2, labelWidth, metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, local.toString(QStringLiteral("HH")));
    }
    // The threshold, dashed across the whole night.
    QPen threshold(redLight ? kRedLightLine : kThresholdColor, 1.2, Qt::DashLine);
    painter.setPen(threshold);
    // Drawn through yOf(), so a threshold below 0 lies on the horizon line.
    painter.drawLine(QPointF(plot.left(), frame.yOf(m_data.threshold)), QPointF(plot.right(), frame.yOf(m_data.threshold)));
}

void NightChart::drawCurves(QPainter& painter, const Frame& frame, bool redLight) const
{
    // Above the horizon only.
    for (size_t c = 0; c < m_data.curves.size(); ++c) {
        const NightChartData::Curve& curve = m_data.curves[c];
        QPainterPath path;
        bool drawing = false;
        for (int i = 0; i < frame.steps; ++i) {
            const double altitude = curve.altitudes[static_cast<size_t>(i)];
            // A point below the horizon breaks the path, so a target that sets and rises again
            // shows as two pieces, with no line across the gap.
            if (altitude < 0) {
                drawing = false;
                continue;
            }
            const QPointF point(frame.xOf(i), frame.yOf(altitude));
            drawing ? path.lineTo(point) : path.moveTo(point);
            drawing = true;
        }
        // Drawn in list order, so later curves lie over earlier ones.
        painter.setPen(curvePen(static_cast<int>(c), redLight, static_cast<int>(c) == m_curve));
        painter.drawPath(path);
    }
}

void NightChart::drawNames(QPainter& painter, const Frame& frame, bool redLight) const
{
    // Each curve's name beside it: over its highest point, else where it comes up or goes
    // down, wherever it does not cover a name already drawn.
    const QFontMetricsF& metrics = frame.metrics;
    const double pad = metrics.averageCharWidth() / 2;
    std::vector<QRectF> taken;
    for (size_t c = 0; c < m_data.curves.size(); ++c) {
        const std::vector<double>& altitudes = m_data.curves[c].altitudes;
        int peak = -1;
        int firstUp = -1;
        int lastUp = -1;
        for (int i = 0; i < frame.steps; ++i) {
            const double altitude = altitudes[static_cast<size_t>(i)];
            if (altitude < 0)
                continue;
            if (firstUp < 0)
                firstUp = i;
            lastUp = i;
            // Strictly greater keeps the first of equal highest points.
            if (peak < 0 || altitude > altitudes[static_cast<size_t>(peak)])
                peak = i;
        }
        // A curve never above the horizon gets no name.
        if (peak < 0)
            continue;
        const QString& name = m_data.curves[c].name;
        const QSizeF size(metrics.horizontalAdvance(name) + 2 * pad, metrics.lineSpacing());
        const auto boxAt = [&](int index, double shift) {
            const QPointF point(frame.xOf(index), frame.yOf(altitudes[static_cast<size_t>(index)]));
            // The box sits 3 pixels above the point, or 3 below where above would leave the plot;
            // shift moves it further down by whole box heights.
            double top = point.y() - size.height() - 3 + shift;
            if (top < frame.plot.top())
                top = point.y() + 3 + shift;
            // Clamped inside the plot on both axes.
            const double left = std::clamp(point.x() - size.width() / 2, frame.plot.left(), frame.plot.right() - size.width());
            return QRectF(QPointF(left, std::clamp(top, frame.plot.top(), frame.plot.bottom() - size.height())), size);
        };
        const auto isFree = [&](const QRectF& box) {
            return std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(box); });
        };
        QRectF box = boxAt(peak, 0);
        // Tries the peak, then the first and last points up, each at 0 to 3 box heights down, and
        // takes the first box that meets no name drawn before; where none is free, the name goes
        // at the peak unshifted, over what is there.
        for (const int index : {peak, firstUp, lastUp}) {
            bool found = false;
            for (int shift = 0; shift < 4 && !found; ++shift) {
                const QRectF candidate = boxAt(index, shift * size.height());
                if (isFree(candidate)) {
                    box = candidate;
                    found = true;
                }
            }
            if (found)
                break;
        }
        taken.push_back(box);
        // The translucent dark ground keeps the name readable over curves and grid.
        painter.fillRect(box, kNameGround);
        // The name takes its curve's colour, from the pen at normal width.
        painter.setPen(curvePen(static_cast<int>(c), redLight).color());
        painter.drawText(box, Qt::AlignCenter, name);
    }
}

void NightChart::drawLegend(QPainter& painter, const Frame& frame, bool redLight) const
{
    // Each curve's pattern beside its name, on the window's own ground below the hours: the
    // pattern drawn on a strip of night so that it shows as on the chart.
    const QFontMetricsF& metrics = frame.metrics;
    double x = frame.legend.left();
    double y = frame.legend.top();
    for (size_t c = 0; c < m_data.curves.size(); ++c) {
        const QString& name = m_data.curves[c].name;
        const double entry = frame.entryWidth(name);
        // Wraps exactly as frameOf() counted, so the rows fit the legend's height.
        if (x > frame.legend.left() && x + entry > frame.legend.right()) {
            x = frame.legend.left();
            y += metrics.lineSpacing();
        }
        const QRectF sample(x, y + 2, frame.sampleWidth(), metrics.lineSpacing() - 4);
        // The darkest, night shade under each sample.
        painter.fillRect(sample, skyColor(-90));
        painter.setPen(curvePen(static_cast<int>(c), redLight));
        painter.drawLine(QPointF(sample.left() + 2, sample.center().y()), QPointF(sample.right() - 2, sample.center().y()));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(sample.right() + metrics.averageCharWidth(), y, metrics.horizontalAdvance(name) + 2,
                                metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += entry;
    }
}

void NightChart::drawNow(QPainter& painter, const Frame& frame, bool redLight) const
{
    // Nothing is drawn when now is unset or outside the night shown.
    if (!m_now || *m_now < frame.first || *m_now > frame.last)
        return;
    const double x = frame.xAt(*m_now);
    painter.setPen(QPen(redLight ? kRedLightLine : kNowColor, 1.5));
    painter.drawLine(QPointF(x, frame.plot.top()), QPointF(x, frame.plot.bottom()));
}

void NightChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, QRectF(rect()), redLightOn());
    // The cursor line shows only while the chart has focus or the pointer is over it.
    if (m_data.steps() >= 2 && (hasFocus() || underMouse())) {
        const Frame frame = frameOf(QRectF(rect()), QFontMetricsF(font()));
        const double x = frame.xOf(m_cursor);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawLine(QPointF(x, frame.plot.top()), QPointF(x, frame.plot.bottom()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A two-pixel frame inset by one, so it lies wholly inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void NightChart::keyPressEvent(QKeyEvent* event)
{
    // Page Up and Page Down move by this many steps, one hour, worked out as in drawScale().
    const int hour = m_data.step > 0 ? static_cast<int>(std::lround(1.0 / 24 / m_data.step)) : kStepsPerHourFallback;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(m_cursor - 1, m_curve); break;
    case Qt::Key_Right: moveCursor(m_cursor + 1, m_curve); break;
    case Qt::Key_PageUp: moveCursor(m_cursor - hour, m_curve); break;
    case Qt::Key_PageDown: moveCursor(m_cursor + hour, m_curve); break;
    case Qt::Key_Home: moveCursor(0, m_curve); break;
    // On empty data this asks for step -1, which moveCursor() clamps to 0.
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
    // The tooltip shows at once at the pointer and follows each move.
    QToolTip::showText(event->globalPosition().toPoint(), cursorText(), this);
}

void NightChart::mousePressEvent(QMouseEvent* event)
{
    // A click gives the chart keyboard focus, so the keys then move the same cursor.
    setFocus(Qt::MouseFocusReason);
    moveCursor(stepAtX(event->position().x()), m_curve);
}

void NightChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints to draw the focus frame and the cursor line.
    update();
}

void NightChart::changeEvent(QEvent* event)
{
    // Red Light comes and goes with the program's palette.
    QWidget::changeEvent(event);
    // A palette change repaints so the chart takes up the new window colours.
    if (event->type() == QEvent::PaletteChange)
        update();
}

}  // namespace kelvora
