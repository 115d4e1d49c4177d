#pragma once

#include "ui/ToolWindow.h"

class QLabel;

namespace kelvora {

// Form9: the world map of the time zones. The picture is shown at its own size from a little
// above and left of the window's corner, so the window shows the map without its margins.
class MapWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit MapWindow(QWidget* parent = nullptr);

    // The map picture as stored with the program.
    static QString picturePath();

private:
    QLabel* m_picture = nullptr;  // Picture1
};

}  // namespace kelvora
