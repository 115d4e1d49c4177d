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

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setFrameStyle(QFrame::NoFrame);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setScaledContents(false);
    m_picture->setPixmap(QPixmap(picturePath()));
    placeTwips(m_picture, -480, -360, 13335, 8895);
    m_picture->setAccessibleName(QStringLiteral("World time zone map"));
    m_picture->setAccessibleDescription(QStringLiteral(
        "The standard time zones of the world with their letters and offsets from Universal Time, "
        "the International Date Line, and the zones GMT, Atlantic, EST, Central, MST, PST and AEST"));
    m_picture->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_picture);
}

}  // namespace kelvora
