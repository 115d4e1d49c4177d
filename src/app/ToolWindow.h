#pragma once

#include <QWidget>

namespace kelvora {

// A window opened from the main window's menus: a top-level window of its own that appears
// in the middle of the screen the first time it is shown.
class ToolWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_placed = false;
};

}  // namespace kelvora
