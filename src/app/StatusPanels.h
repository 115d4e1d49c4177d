#pragma once

#include "ui/MainWindowNames.h"

#include <QStatusBar>

#include <array>

class QLabel;

namespace kelvora {

// StatusBar1: the five numbered panels of the main window's status line, each as wide as its
// documented width or its widest text, whichever is more. A click on a panel is reported.
class StatusPanels final : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusPanels(QWidget* parent = nullptr);

    QLabel* panel(Panel which) const { return m_panels[static_cast<size_t>(panelNumber(which) - 1)]; }
    void setText(Panel which, const QString& text);
    // The width of the row of panels, which the window makes room for.
    int rowWidth() const;

signals:
    void panelClicked(kelvora::Panel panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_row = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
};

}  // namespace kelvora
