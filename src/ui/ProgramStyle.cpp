#include "ui/ProgramStyle.h"

#include "platform/Files.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResource>
#include <QStyleOption>
#include <qdrawutil.h>

namespace kelvora {

namespace {

// The group box frame of Qt's Fusion style, the style of Qt programs on most Linux desktops:
// a picture stretched around the frame, its corners kept.
const char* const kFusionFramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kFusionFrameCorner = 6;
// Where Fusion puts the frame's top below the top of the group box.
constexpr int kFusionFrameTopMargin = 3;
// Fusion's picture is a few hundred bytes; a file of more than a megabyte is no frame picture.
constexpr qsizetype kMostFramePictureBytes = 1 << 20;

// "»" pointing right, or down when vertical.
QIcon extensionChevron(bool vertical, const QColor& colour)
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (vertical) {
            painter.translate(size, 0);
            painter.rotate(90);
        }
        const double s = size;
        for (const double x : {0.3 * s, 0.55 * s}) {
            QPainterPath arrow;
            arrow.moveTo(x, 0.3 * s);
            arrow.lineTo(x + 0.2 * s, 0.5 * s);
            arrow.lineTo(x, 0.7 * s);
            painter.drawPath(arrow);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

ProgramStyle::ProgramStyle(const QString& framePicture)
    : m_framePicturePath(framePicture)
{
}

QString ProgramStyle::fusionFramePicturePath()
{
    return QString::fromLatin1(kFusionFramePicture);
}

QPixmap ProgramStyle::readFramePicture(const QString& path)
{
    // Qt's own picture lies among its resources, in memory; any other is a file, read through
    // the file-system seam (a regular file only, never blocking on a pipe).
    QByteArray bytes;
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (!resource.isValid())
            return {};
        bytes = resource.uncompressedData();
    } else if (std::optional<QByteArray> file = readWholeFile(path, kMostFramePictureBytes)) {
        bytes = std::move(*file);
    } else {
        return {};
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    // Stretched around a frame, the picture keeps a corner on each side and needs at least
    // one pixel between them.
    if (picture.width() <= 2 * kFusionFrameCorner || picture.height() <= 2 * kFusionFrameCorner)
        return {};
    return QPixmap::fromImage(picture);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = option ? option->palette : standardPalette();
        return extensionChevron(icon == SP_ToolBarVerticalExtensionButton, palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameGroupBox && baseStyle()->name() == QLatin1String("fusion")) {
        if (!m_framePictureRead) {
            m_framePictureRead = true;
            m_framePicture = readFramePicture(m_framePicturePath);
        }
        if (!m_framePicture.isNull()) {
            // Fusion's frame, drawn as Fusion draws it: below the title where there is one.
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            const bool untitled = box && !box->isCheckable() && box->title().isEmpty();
            const int top = untitled ? kFusionFrameTopMargin
                                     : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                            option->fontMetrics.height())
                                           + kFusionFrameTopMargin;
            const int c = kFusionFrameCorner;
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(c, c, c, c), m_framePicture);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace kelvora
