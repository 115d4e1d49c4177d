#pragma once

#include <QColor>
#include <QWidget>

namespace kelvora {

class Clock;

// The large area of the reaction window that turns from dark to bright at each stimulus. A
// press of the left mouse button on it answers: the clock is read before anything else, as
// a capture reads it. It takes the focus, so that Space answers from it too.
class StimulusArea final : public QWidget {
    Q_OBJECT

public:
    StimulusArea(const Clock& clock, QWidget* parent = nullptr);

    // Lit shows the bright colour, else the dark one; the change is drawn at the next paint.
    void setLit(bool lit);
    bool isLit() const { return m_lit; }
    void setColors(const QColor& dark, const QColor& bright);
    QColor shownColor() const { return m_lit ? m_bright : m_dark; }

    QSize sizeHint() const override;

signals:
    // The left button went down on the area, at this instant (milliseconds since 1970, UTC).
    void pressed(qint64 utcMsecs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Clock& m_clock;
    bool m_lit = false;
    QColor m_dark{Qt::black};
    QColor m_bright{Qt::white};
};

}  // namespace kelvora
