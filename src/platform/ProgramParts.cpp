#include "platform/ProgramParts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>

namespace kelvora {

QString programPartPath(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

QObject* loadProgramPart(const QString& path, const char* iid, const std::function<void()>& beforeLoading,
                         QString& reason)
{
    static QHash<QString, QObject*> loaded;
    if (QObject* part = loaded.value(path))
        return part;
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) {
        reason = QStringLiteral("its part %1 is not installed beside Kelvora.").arg(name);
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
