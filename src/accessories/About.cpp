#include "accessories/About.h"

#include "platform/Dialogs.h"
#include "platform/Installation.h"

#include <QStringList>
#include <QUrl>

namespace kelvora {

QString Maker::name()
{
    return QStringLiteral("The Kelvora developers");
}

QString Maker::email()
{
    return QStringLiteral("kelvora@example.org");
}

QString Maker::webPage()
{
    return guideAddress(Installation::running());
}

QString guideAddress(const Installation& installation)
{
    return QUrl::fromLocalFile(installation.guidePath()).toString();
}

QString aboutText()
{
    return QStringList{
        QStringLiteral("Kelvora"),
        QStringLiteral("version 3.3.2"),
        QStringLiteral("Released 2002 10 25"),
        QStringLiteral("by: ") + Maker::name(),
        Maker::email(),
        Maker::webPage(),
    }.join(QStringLiteral("\r\n"));
}

void showAbout(const Platform& platform, QWidget* parent)
{
    platform.dialogs->showMessage(parent, QStringLiteral("Kelvora"), aboutText());
}

}  // namespace kelvora
