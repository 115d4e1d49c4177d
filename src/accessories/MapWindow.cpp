#include "accessories/MapWindow.h"

#include "accessories/Resources.h"
#include "clock/Angles.h"
#include "clock/SkyTime.h"
#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 12855;
constexpr int kHeightTwips = 8535;

// The map's frame on the picture: an equirectangular chart from 180 degrees west (x 38) to
// 180 degrees east (x 878), the equator at y 243, 7/3 pixels to the degree; it reaches from
// 84.4 degrees north (y 46) to 60 degrees south (y 383).
constexpr double kMapLeft = 38.0;
constexpr double kMapRight = 878.0;
constexpr double kMapTop = 46.0;
constexpr double kMapBottom = 383.0;
constexpr double kEquatorY = 243.0;
constexpr double kPixelsPerDegree = (kMapRight - kMapLeft) / 360.0;

// Night is sampled at every pixel column and row of the frame, so the terminator is as sharp
// as the picture.
const QColor kNightShade(0, 0, 60, 80);
const QColor kSunColor(255, 200, 0);
const QColor kLongitudeColor(200, 0, 0);

}  // namespace

// The day and night drawn over the picture: a child of the picture of its size that lets
// every mouse event through to it.
class DayNightOverlay final : public QWidget {
public:
    explicit DayNightOverlay(QWidget* picture)
        : QWidget(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(picture->rect());
    }

    void setScene(const clock::SubsolarPoint& sun, double observerLongitude)
    {
        m_sun = sun;
        m_observerLongitude = observerLongitude;
        m_night = nightImage(sun, m_shrink * devicePixelRatioF());
        update();
    }

    // The picture's pixels to the widget's: below 1 when the window was shrunk to fit its
    // screen. The night is sampled again at each pixel of the screen.
    void setShrink(double shrink)
    {
        m_shrink = shrink;
        if (m_sun)
            setScene(*m_sun, m_observerLongitude);
    }

    std::optional<clock::SubsolarPoint> sun() const { return m_sun; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_sun)
            return;
        QPainter painter(this);
        painter.scale(m_shrink, m_shrink);
        painter.drawImage(QPointF(kMapLeft, kMapTop), m_night);
        painter.setRenderHint(QPainter::Antialiasing);

        const QPointF observer = MapWindow::picturePoint(m_observerLongitude, 0.0);
        painter.setPen(QPen(kLongitudeColor, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(observer.x(), kMapTop), QPointF(observer.x(), kMapBottom));

        const QPointF sun = MapWindow::picturePoint(clock::degreesFromRadians(m_sun->longitude),
                                                     clock::degreesFromRadians(m_sun->latitude));
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(kSunColor);
        painter.drawEllipse(sun, 6.0, 6.0);
    }

private:
    // The night over the map's frame, pixelsPerPicturePixel image pixels to each pixel of the
    // picture: one to each pixel of the screen.
    static QImage nightImage(const clock::SubsolarPoint& sun, double pixelsPerPicturePixel)
    {
        const double k = pixelsPerPicturePixel;
        const int width = static_cast<int>(std::lround((kMapRight - kMapLeft) * k));
        const int height = static_cast<int>(std::lround((kMapBottom - kMapTop) * k));
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(k);
        image.fill(Qt::transparent);
        const QRgb shade = qPremultiply(kNightShade.rgba());
        std::vector<double> longitudes(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x)
            longitudes[static_cast<size_t>(x)] = clock::radiansFromDegrees((x + 0.5) / k / kPixelsPerDegree - 180.0);
        std::vector<double> latitudes(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            latitudes[static_cast<size_t>(y)] =
                clock::radiansFromDegrees((kEquatorY - (kMapTop + (y + 0.5) / k)) / kPixelsPerDegree);
        const std::vector<unsigned char> night = clock::nightGrid(sun, longitudes, latitudes);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const unsigned char* nightRow = night.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) {
                if (nightRow[x])
                    line[x] = shade;
            }
        }
        return image;
    }

    std::optional<clock::SubsolarPoint> m_sun;
    double m_observerLongitude = 0.0;
    double m_shrink = 1.0;
    QImage m_night;
};

QString MapWindow::picturePath()
{
    return QStringLiteral(":/timezone-map.jpg");
}

QPointF MapWindow::picturePoint(double longitude, double latitude)
{
    const double east = std::remainder(longitude, 360.0);  // -180 to 180
    return {kMapLeft + (east + 180.0) * kPixelsPerDegree, kEquatorY - latitude * kPixelsPerDegree};
}

MapWindow::MapWindow(MainWindowPort& main, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(MapControl::Window).data(), QStringLiteral("Kelvora World Time Zone Map"),
                 WindowStyle{.minimizeButton = true,
                             .lifetime = WindowStyle::Lifetime::DeleteOnClose,
                             .placement = WindowStyle::Placement::CentreScreen,
                             .closesOnEscape = true})
{
    initAccessoryResources();
    setWindowIcon(programIcon());
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    m_picture = new QLabel(this);
    m_picture->setObjectName(nameOf(MapControl::Picture));
    m_picture->setFrameStyle(QFrame::NoFrame);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setScaledContents(false);
    m_picture->setAccessibleName(QStringLiteral("World time zone map"));
    m_picture->setAccessibleDescription(QStringLiteral(
        "The standard time zones of the world with their letters and offsets from Universal Time, "
        "the International Date Line, and the zones GMT, Atlantic, EST, Central, MST, PST and AEST"));
    m_picture->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_picture);

    m_overlay = new DayNightOverlay(m_picture);
    m_dayAndNightItem = new QAction(QStringLiteral("&Day and Night"), this);
    m_dayAndNightItem->setObjectName(nameOf(MapControl::DayAndNightItem));
    m_dayAndNightItem->setCheckable(true);
    m_dayAndNightItem->setChecked(true);
    m_dayAndNightItem->setToolTip(QStringLiteral("The night side shaded, the Sun overhead, your longitude"));
    connect(m_dayAndNightItem, &QAction::toggled, m_overlay, &QWidget::setVisible);
    addAction(m_dayAndNightItem);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    fitToScreen();

    showFace(main.face());
    main.onTicked(this, [this](const clock::Face& face) { showFace(face); });
}

void MapWindow::fitToScreen()
{
    // The window at its own size, or smaller with the map's shape kept where the screen has
    // no room for it; the picture drawn anew for the screen's pixels, one to each.
    const QSize full(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    const QSize room = roomOnScreen(this);
    const double shrink = std::min({1.0, room.width() / double(full.width()), room.height() / double(full.height())});
    const qreal ratio = devicePixelRatioF();
    if (shrink == m_shrink && ratio == m_pictureRatio && !m_picture->pixmap().isNull())
        return;
    m_shrink = shrink;
    m_pictureRatio = ratio;
    const auto shrunk = [shrink](int pixels) { return static_cast<int>(std::lround(pixels * shrink)); };
    setFixedSize(shrunk(full.width()), shrunk(full.height()));
    const QRect picture = twipsRect(-480, -360, 13335, 8895);
    m_picture->setGeometry(shrunk(picture.x()), shrunk(picture.y()), shrunk(picture.width()), shrunk(picture.height()));

    QPixmap stored(picturePath());
    if (shrink != 1.0 || ratio != 1.0) {
        const QSize drawn(static_cast<int>(std::lround(stored.width() * shrink * ratio)),
                          static_cast<int>(std::lround(stored.height() * shrink * ratio)));
        stored = stored.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        stored.setDevicePixelRatio(ratio);
    }
    m_picture->setPixmap(stored);
    m_overlay->setGeometry(m_picture->rect());
    m_overlay->setShrink(shrink);
}

bool MapWindow::event(QEvent* event)
{
    // Moved to a screen of another size or pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal)
        fitToScreen();
    return ToolWindow::event(event);
}

bool MapWindow::showsDayAndNight() const
{
    return m_dayAndNightItem->isChecked() && m_overlay->sun().has_value();
}

std::optional<clock::SubsolarPoint> MapWindow::subsolarPoint() const
{
    return m_overlay->sun();
}

void MapWindow::showFace(const clock::Face& face)
{
    if (face.utcTime.empty())
        return;
    // Once a minute: the terminator moves a quarter of a degree in a minute, a little more
    // than half a pixel of the picture.
    clock::UtcDateTime minute = face.utc;
    minute.second = 0;
    if (m_overlay->sun() && m_shownMinute && m_shownMinute->year == minute.year && m_shownMinute->month == minute.month
        && m_shownMinute->day == minute.day && m_shownMinute->hour == minute.hour
        && m_shownMinute->minute == minute.minute && m_shownLongitude == face.longitude)
        return;
    const std::optional<clock::TimeScales> now = clock::timeScalesAt(minute);
    if (!now)
        return;
    m_shownMinute = minute;
    m_shownLongitude = face.longitude;
    const clock::Longitude& lon = face.observerLongitude;
    m_overlay->setScene(clock::subsolarPoint(*now), lon.west ? -lon.degrees : lon.degrees);
}

}  // namespace kelvora
