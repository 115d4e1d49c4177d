#pragma once

#include "sky/NightPlan.h"

#include <QColor>
#include <QPen>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace kelvora {

// How the chart draws one curve: its colour, and a line pattern and width of its own, so that
// the curves are told apart without colour too (in Red Light, in print, by colour-blind eyes).
// The Moon's, index 0, is a thick solid line; each target's has its own dashes.
QPen curvePen(int index, bool redLight, bool chosen = false);

// The altitude chart: altitude from 0 to 90 degrees against local time across the night, the
// background shaded from day through the twilights to night, a line at the threshold altitude
// and one at now; each curve drawn in its own pattern with its name beside it, and a legend
// of the patterns below the hours. Every line and name stands out at least 3:1 against every
// shade of the sky, in colour and in Red Light. The keyboard and the pointer move a cursor along it (Left and Right by a
// step, Page Up and Page Down by an hour, Home and End; Up and Down choose the curve), and the
// chart tells the chosen curve's altitude at the cursor in its accessible description and its
// tooltip.
class NightChart final : public QWidget {
    Q_OBJECT

public:
    explicit NightChart(QWidget* parent = nullptr);

    void setData(NightChartData data);
    void setNow(std::optional<double> ut);
    const NightChartData& data() const { return m_data; }

    // What the cursor points at: "Vega at 23:40: 45 deg up".
    QString cursorText() const;
    int cursorStep() const { return m_cursor; }

    // Draws the chart into any painter, a picture file's or a PDF page's: in colour, or as
    // Red Light shows it, light lines on dark shades that the red keeps apart.
    void render(QPainter& painter, const QRectF& area, bool redLight = false) const;

    // The chart as a file holds it: a line above it saying the night and the place, then the
    // chart in colour, filling the area.
    void renderWithHeading(QPainter& painter, const QRectF& area, const QString& heading) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Frame;  // where the parts of one drawing go
    Frame frameOf(const QRectF& area, const QFontMetricsF& metrics) const;
    void drawSky(QPainter& painter, const Frame& frame) const;
    void drawScale(QPainter& painter, const Frame& frame, bool redLight) const;
    void drawCurves(QPainter& painter, const Frame& frame, bool redLight) const;
    void drawNames(QPainter& painter, const Frame& frame, bool redLight) const;
    void drawLegend(QPainter& painter, const Frame& frame, bool redLight) const;
    void drawNow(QPainter& painter, const Frame& frame, bool redLight) const;
    bool redLightOn() const;
    void moveCursor(int step, int curve);
    int stepAtX(double x) const;

    NightChartData m_data;
    std::optional<double> m_now;
    int m_cursor = 0;
    int m_curve = 0;
};

}  // namespace kelvora
