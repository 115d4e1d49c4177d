// Saves the picture of one X window to a PNG file; tools/take-screenshot uses it to make the
// screenshot of the main window under a virtual X server.
//
//   kelvora_grab_window <window id> <file.png>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: kelvora_grab_window <window id> <file.png>\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    bool ok = false;
    const WId id = QString::fromLatin1(argv[1]).toULongLong(&ok, 0);
    if (!ok) {
        std::fprintf(stderr, "kelvora_grab_window: %s is no window id\n", argv[1]);
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(id);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "kelvora_grab_window: cannot save the window %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
