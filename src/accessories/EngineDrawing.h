#pragma once

class QOpenGLContext;

namespace kelvora {

// The web engine draws through OpenGL contexts shared with the application's and needs the
// shared one before its library loads, or it crashes at its first page. Qt makes that context
// at start-up when asked (Qt::AA_ShareOpenGLContexts), at the cost of loading the OpenGL
// drivers into every run; here it is made only when the first browser window is about to
// open, through a hook of Qt GUI's. Where a Qt has no such hook, or it no longer makes the
// context the shared one, Qt is asked at start after all.

// Qt GUI's hook that makes a context the application-wide shared one, the context
// QOpenGLContext::globalShareContext() answers with. Qt GUI exports it for its own modules
// without promising to keep it, so it is looked up by its name and kind at run time: nullptr
// where this Qt has none.
using GlobalShareContextSetter = void (*)(QOpenGLContext*);
GlobalShareContextSetter globalShareContextSetter();

// Whether setter makes the context it is given the shared one. Leaves the shared context as
// it found it.
bool makesSharedContext(GlobalShareContextSetter setter);

// Before the application object is made: asks Qt for the shared context at start where setter
// cannot make it later. Returns whether it asked.
bool shareContextFromStartWhereNeeded(GlobalShareContextSetter setter = globalShareContextSetter());

// Just before the engine's library loads: makes the shared context through setter, unless Qt
// made it at start.
void prepareSharedContext(GlobalShareContextSetter setter = globalShareContextSetter());

}  // namespace kelvora
