#include "accessories/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void initResourcesOnce()
{
    Q_INIT_RESOURCE(accessories);
    Q_INIT_RESOURCE(kelvora);
}

namespace kelvora {

void initAccessoryResources()
{
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}

QString programIconPath()
{
    initAccessoryResources();
    return QStringLiteral(":/kelvora.svg");
}

}  // namespace kelvora
