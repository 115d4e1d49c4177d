#include "platform/ProgramParts.h"

#include "platform/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>

namespace kelvora {

QString missingPartReason(const QString& path)
{
    const QFileInfo part(path);
    if (part.path().endsWith(QLatin1String("/lib/kelvora"))) {
        // In a system install each optional part comes in a package of its own, named as the
        // part; the print part comes with the program.
        if (part.completeBaseName() == QLatin1String("kelvora-print"))
            return QStringLiteral("its part %1 is missing from %2; installing the package kelvora again mends it.")
                .arg(part.fileName(), QDir::toNativeSeparators(part.path()));
        return QStringLiteral("the package %1 is not installed.").arg(part.completeBaseName());
    }
    return QStringLiteral("its part %1 is not installed beside Kelvora.").arg(part.fileName());
}

QString programPartPath(const QString& fileName)
{
    return Installation::running().partsDir + QLatin1Char('/') + fileName;
}

QObject* loadProgramPart(const QString& path, const char* iid, const std::function<void()>& beforeLoading,
                         QString& reason)
{
    static QHash<QString, QObject*> loaded;
    if (QObject* part = loaded.value(path))
        return part;
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) {
        reason = missingPartReason(path);
        return nullptr;
    }
    QPluginLoader loader(path);
    if (loader.metaData().value(QLatin1String("IID")).toString() != QLatin1String(iid)) {
        reason = QStringLiteral("its part %1 is damaged or belongs to another version of Kelvora.").arg(name);
        return nullptr;
    }
    if (beforeLoading)
        beforeLoading();
    QObject* part = loader.instance();
    if (!part) {
        reason = QStringLiteral("its part %1 could not be loaded (%2).").arg(name, loader.errorString());
        return nullptr;
    }
    loaded.insert(path, part);
    return part;
}

}  // namespace kelvora
