/*
 * Settles the dialect at compile time in the browser and from the context's version string
 * elsewhere, and maps it to and from text.
 */
#include "engine/render/gl/GlDialect.h"

#include <cstring>

#include "engine/render/gl/GlCommon.h"

namespace engine::gl {

Dialect CurrentDialect() {
#ifdef __EMSCRIPTEN__
    return Dialect::Es;
#else
    // ES contexts name themselves at the start of GL_VERSION ("OpenGL ES 3.2 Mesa ...").
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A null string, which glGetString returns on error, counts as desktop.
    return version && std::strncmp(version, "OpenGL ES", 9) == 0 ? Dialect::Es : Dialect::Desktop;
#endif
}

const char* DialectName(Dialect dialect) {
    return dialect == Dialect::Es ? "es" : "desktop";
}

bool ParseDialect(const std::string& text, Dialect& out) {
    // Matching against DialectName keeps both directions in step; a new dialect must join this
    // list to be parsed.
    for (Dialect d : {Dialect::Desktop, Dialect::Es}) {
        if (text == DialectName(d)) {
            out = d;
            return true;
        }
    }
    return false;
}

}  // namespace engine::gl
