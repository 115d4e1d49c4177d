#include "accessories/MapWindow.h"

#include "accessories/Resources.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 12855;
constexpr int kHeightTwips = 8535;

}  // namespace

QString MapWindow::picturePath()
{
    return QStringLiteral(":/timezone-map.jpg");
}

MapWindow::MapWindow(QWidget* parent)
    : ToolWindow(parent, "Form9", QStringLiteral("Kelvora World Time Zone Map"),
                 WindowStyle{true, true, false, WindowStyle::Lifetime::DeleteOnClose,
                             WindowStyle::Placement::CentreScreen})
{
    initAccessoryResources();
    setWindowIcon(programIcon());
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::NoFrame);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setScaledContents(false);
    Picture1->setPixmap(QPixmap(picturePath()));
    placeTwips(Picture1, -480, -360, 13335, 8895);
    Picture1->setAccessibleName(QStringLiteral("World time zone map"));
    Picture1->setAccessibleDescription(QStringLiteral(
        "The standard time zones of the world with their letters and offsets from Universal Time, "
        "the International Date Line, and the zones GMT, Atlantic, EST, Central, MST, PST and AEST"));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(Picture1);
}

}  // namespace kelvora
