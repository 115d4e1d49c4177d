#include "accessories/EngineDrawing.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <dlfcn.h>

namespace kelvora {

namespace {

// void qt_gl_set_global_share_context(QOpenGLContext*), as the C++ compiler names it: a hook
// of another kind is not found under this name.
constexpr const char* kSetterSymbol = "_Z30qt_gl_set_global_share_contextP14QOpenGLContext";

}  // namespace

GlobalShareContextSetter globalShareContextSetter()
{
    return reinterpret_cast<GlobalShareContextSetter>(dlsym(RTLD_DEFAULT, kSetterSymbol));
}

bool makesSharedContext(GlobalShareContextSetter setter)
{
    if (!setter)
        return false;
    QOpenGLContext* before = QOpenGLContext::globalShareContext();
    QOpenGLContext probe;  // only kept by the hook, never created
    setter(&probe);
    const bool shared = QOpenGLContext::globalShareContext() == &probe;
    setter(before);
    return shared;
}

bool shareContextFromStartWhereNeeded(GlobalShareContextSetter setter)
{
    if (makesSharedContext(setter))
        return false;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}

void prepareSharedContext(GlobalShareContextSetter setter)
{
    if (QOpenGLContext::globalShareContext() || !setter)
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();  // where it fails, the engine draws in software
    setter(context);
}

}  // namespace kelvora
