#pragma once

#include "platform/Platform.h"

#include <QString>

class QWidget;

namespace kelvora {

// Who makes Kelvora and where to reach them.
struct Maker {
    static QString name();
    static QString email();
    static QString webPage();  // also the page the browser window opens
};

// The six lines of the About message, joined by CR LF.
QString aboutText();

// Shows the About message and returns when the user has closed it.
void showAbout(const Platform& platform, QWidget* parent);

}  // namespace kelvora
