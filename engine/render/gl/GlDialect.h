#pragma once
// Which kind of OpenGL a context speaks: desktop GL 3.3 core, or OpenGL ES 3.0 (what a browser's
// WebGL2 offers). The backend works in either; it asks the current context which one it has.
#include <string>

namespace engine::gl {

enum class Dialect { Desktop, Es };

// The dialect of the context current on this thread (always ES in the browser build).
Dialect CurrentDialect();

// "desktop" or "es" (for logs and messages).
const char* DialectName(Dialect dialect);
// Reads a dialect name as DialectName writes it; false (out unchanged) for anything else.
bool ParseDialect(const std::string& text, Dialect& out);

}  // namespace engine::gl
