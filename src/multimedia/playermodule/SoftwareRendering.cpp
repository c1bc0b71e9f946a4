#include "multimedia/playermodule/SoftwareRendering.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status) stay out of the files that use Qt's names.
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

namespace SoftwareRendering {

bool glDrawsOnProcessor()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    const char* extensions = glXQueryExtensionsString(display, screen);
    if (!extensions || !std::strstr(extensions, "GLX_MESA_query_renderer"))
        return false;
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned int accelerated = 1;
    return query && query(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated) && accelerated == 0;
}

}
