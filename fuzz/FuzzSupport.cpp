/*
 * Gives the fuzz targets one offscreen QApplication, made only if none exists, and one temporary
 * directory for the whole process, under /dev/shm when TMPDIR is unset and that directory is
 * writable.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kelvora::fuzz {

void startApplication()
{
    // Static, because QApplication reads argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "kelvora_fuzz";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // Lives until the process ends: libFuzzer never returns from its loop.
    new QApplication(argc, argv);
}

void keepTemporaryFilesInMemory()
{
    if (qEnvironmentVariableIsSet("TMPDIR"))
        return;
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

QString runDirectory()
{
    // Made once, on the first call and after TMPDIR is chosen, so every call returns the same
    // path; an invalid directory aborts the run.
    static QTemporaryDir dir = [] {
        keepTemporaryFilesInMemory();
        return QTemporaryDir();
    }();
    if (!dir.isValid())
        failed("a temporary directory", __FILE__, __LINE__);
    return dir.path();
}

}  // namespace kelvora::fuzz
