/*
 * Asks Mesa's GLX query extension whether the display's default screen renders without
 * acceleration; an absent display, extension or function counts as false.
 */
#include "multimedia/playermodule/GlxRenderer.h"

#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

namespace GlxRenderer {

bool drawsOnProcessor(Display* display)
{
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    const char* extensions = glXQueryExtensionsString(display, screen);
    if (!extensions || !std::strstr(extensions, "GLX_MESA_query_renderer"))
        return false;
    // glXGetProcAddressARB may return a pointer even for unsupported functions, hence the
    // extension check first.
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned int accelerated = 1;
    return query && query(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated) && accelerated == 0;
}

}
