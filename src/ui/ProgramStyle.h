#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace kelvora {

// The desktop's style, unchanged to the eye, without the image plugins at start.
//
// Qt reads a picture file whose format it is not told by asking every image plugin installed
// about it first, which loads them all (and the SVG library behind one of them). The style
// reads two such pictures while the main window is built: the chevron of a menu bar too
// narrow for its menus, and the group boxes' frame. Here the chevron is drawn instead (the
// clock's menu bar never shows it), and the frame is drawn from the same picture read once as
// the PNG it is. With any other style than Fusion, the frames are the style's own. The map
// window still loads the JPEG plugin when it opens.
//
// The picture is Fusion's own, inside Qt, at a place Qt does not promise to keep. Where it is
// missing or not a picture that can be stretched around a frame, the frames are Fusion's own
// drawing (which loads the image plugins).
class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(const QString& framePicture = fusionFramePicturePath());

    // Where Qt keeps the picture Fusion draws its group-box frame from.
    static QString fusionFramePicturePath();
    // The frame picture at path (a resource of Qt's, or a file), read as the PNG it is; null
    // where there is none, where the file is no regular file or larger than a megabyte, or
    // where the picture is too small to keep its corners.
    static QPixmap readFramePicture(const QString& path);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    QString m_framePicturePath;
    mutable bool m_framePictureRead = false;
    mutable QPixmap m_framePicture;
};

}  // namespace kelvora
