#include "ui/ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace kelvora {

QIcon programIcon()
{
    // The build puts the sizes in as ":/icons/<n>x<n>.png", and nothing else. They are read
    // as PNG by name: a reader left to find the format itself would load every image plugin
    // installed to ask it first. (No name filter either: that would compile a regular
    // expression.)
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& name : sizes.entryList(QDir::Files)) {
        QImageReader reader(sizes.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace kelvora
