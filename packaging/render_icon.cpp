// Renders the program's SVG icon to square PNG files for the hicolor icon theme, so that the
// build needs nothing beyond Qt.
//
//   kelvora_render_icon <icon.svg> <output directory> <size>...
//
// writes <output directory>/<size>x<size>.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: kelvora_render_icon <icon.svg> <output directory> <size>...\n", stderr);
        return 2;
    }
    // The icon holds shapes only: painting them into an image needs no GUI application.
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kelvora_render_icon: %s is no readable SVG picture\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kelvora_render_icon: cannot make the directory %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "kelvora_render_icon: %s is no icon size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString file = out.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "kelvora_render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
