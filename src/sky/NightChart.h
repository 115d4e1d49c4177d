#pragma once

#include "sky/NightZone.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace kelvora {

// What the altitude chart draws: the night from noon to noon in even steps, the Sun's
// altitude for the twilight shading, a curve for the Moon and one for each target.
struct NightChartData {
    struct Curve {
        QString name;
        QColor color;
        std::vector<double> altitudes;  // degrees, one a step
    };
    double start = 0.0;  // Julian Dates of UT
    double step = 0.0;
    std::vector<double> sunAltitudes;  // degrees, one a step
    std::vector<Curve> curves;         // the Moon first
    double threshold = 30.0;           // degrees
    NightZone zone;

    int steps() const { return static_cast<int>(sunAltitudes.size()); }
    double at(int index) const { return start + index * step; }
};

// The altitude chart: altitude from 0 to 90 degrees against local time across the night, the
// background shaded from day through the twilights to night, a line at the threshold altitude
// and one at now. The keyboard and the pointer move a cursor along it (Left and Right by a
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

    // Draws the chart into any painter, a picture file's or a PDF page's.
    void render(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QRectF plotArea(const QRectF& area, const QFontMetricsF& metrics) const;
    void moveCursor(int step, int curve);
    int stepAtX(double x) const;

    NightChartData m_data;
    std::optional<double> m_now;
    int m_cursor = 0;
    int m_curve = 0;
};

}  // namespace kelvora
