#pragma once

#include "platform/Platform.h"

#include <QString>

class QWidget;

namespace kelvora {

struct Installation;

// Who makes Kelvora and where to reach them.
struct Maker {
    static QString name();
    static QString email();
    // Also the page the browser window opens: until the project has a public site, the user
    // guide shipped with this copy of the program, read offline.
    static QString webPage();
};

// The file:// address of the user guide of a copy of Kelvora.
QString guideAddress(const Installation& installation);

// The six lines of the About message, joined by CR LF.
QString aboutText();

// Shows the About message and returns when the user has closed it.
void showAbout(const Platform& platform, QWidget* parent);

}  // namespace kelvora
