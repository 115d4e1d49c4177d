#include "accessories/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void initResourcesOnce()
{
    Q_INIT_RESOURCE(accessories);
}

namespace kelvora {

void initAccessoryResources()
{
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}

}  // namespace kelvora
