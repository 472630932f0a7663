/*
 * Makes a current GL context without a window through EGL, or reports why it could not. Create
 * goes through display, API, config, context and surface in that order, because each step needs
 * the one before; a failure after the display is initialised undoes what was made, stores a reason
 * and returns null. The native contexts share gLiveContexts, which decides when a display may be
 * terminated. Browser builds keep the environment lookup but get a Create that fails and stub
 * methods.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <cstdlib>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#endif

namespace engine {

gl::Dialect OffscreenContext::DialectFromEnvironment() {
    gl::Dialect dialect = gl::Dialect::Desktop;
    const char* v = std::getenv("CARSANDBOX_GL");
    // An empty variable counts as unset, so it selects desktop GL without a warning.
    if (v && *v && !gl::ParseDialect(v, dialect))
        Log::Warning("CARSANDBOX_GL='{}' is neither 'desktop' nor 'es'; using desktop GL", v);
    return dialect;
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* reason) {
    return Create(DialectFromEnvironment(), reason);
}

#ifdef __EMSCRIPTEN__

// The page's canvas is the only context there is.
std::unique_ptr<OffscreenContext> OffscreenContext::Create(gl::Dialect, std::string* reason) {
    if (reason) *reason = "the browser build has no offscreen contexts";
    return nullptr;
}
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::MakeCurrent() {
    return false;
}
std::string OffscreenContext::rendererName() const {
    return "";
}

#else

namespace {

// EGL hands out one display per platform; terminating it would break every other context on
// it, so it is terminated only when the last context goes.
int gLiveContexts = 0;

// Runs after a destructor has lowered the count, and also when Create fails. With another context
// alive, a failed Create therefore leaves the display initialised.
void ReleaseDisplay(EGLDisplay display) {
    if (gLiveContexts == 0) eglTerminate(display);
}

// Matches whole names in the space-separated list. Looking for "EGL_EXT_platform_base" in a list
// holding only "EGL_EXT_platform_base_x" finds the text at 0, but p[21] is '_' and not a space or
// the end, so the search moves on and returns false.
bool HasClientExtension(const char* name) {
    const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // EGL returns null here when it has no client extensions to report, which counts as not having
    // this one.
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        // The test for the list's start comes first, so p[-1] is never read before the string.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError describes the latest EGL call on this thread and resets the stored error, so the
// text has to be taken before any other EGL call.
std::string EglErrorText() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "EGL error 0x%04x", static_cast<unsigned>(eglGetError()));
    return buf;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(gl::Dialect dialect,
                                                           std::string* reason) {
    const bool es = dialect == gl::Dialect::Es;
    // Only records the reason, which may be null; it frees nothing, so whatever has been made must
    // be released separately.
    auto fail = [&](std::string why) -> std::unique_ptr<OffscreenContext> {
        if (reason) *reason = std::move(why);
        return nullptr;
    };

    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // One extension defines the surfaceless platform, the other the eglGetPlatformDisplayEXT entry
    // point, so both are needed before the call.
    if (HasClientExtension("EGL_MESA_platform_surfaceless") &&
        HasClientExtension("EGL_EXT_platform_base")) {
        display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) {
            surfaceless = true;
        } else {
            // Clearing the handle is what sends a failed surfaceless attempt to the default
            // display below.
            display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            return fail("no EGL display could be initialised (" + EglErrorText() + ")");
    }
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        ReleaseDisplay(display);
        return fail(std::string("EGL has no ") + (es ? "OpenGL ES" : "desktop OpenGL") + " (" +
                    EglErrorText() + ")");
    }

    // With no surface wanted the type mask is 0, which any config satisfies; leaving the attribute
    // out would ask for window support, EGL's default. The colour sizes are minimums.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig can succeed with no match, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        ReleaseDisplay(display);
        return fail(std::string("no EGL config for ") + (es ? "OpenGL ES 3" : "desktop OpenGL"));
    }

    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                   EGL_NONE};
    // Shares no objects with other contexts: textures and buffers made in one are unknown to
    // another.
    EGLContext context =
        eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : desktopAttributes);
    if (context == EGL_NO_CONTEXT) {
        // The message is built before the display is released, while the EGL error is still that
        // of eglCreateContext.
        std::string why =
            std::string(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context") + " (" +
            EglErrorText() + ")";
        ReleaseDisplay(display);
        return fail(why);
    }

    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            std::string why = "no EGL pbuffer surface (" + EglErrorText() + ")";
            eglDestroyContext(display, context);
            ReleaseDisplay(display);
            return fail(why);
        }
    }

    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->display_ = display;
    out->context_ = context;
    out->surface_ = surface;
    out->dialect_ = dialect;
    // Counted before MakeCurrent, since a failure there destroys `out`, whose destructor frees the
    // handles and lowers the count again.
    ++gLiveContexts;
    if (!out->MakeCurrent()) return fail("the EGL context could not be made current");
    return out;
}

OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (display == EGL_NO_DISPLAY) return;
    // Another context may be current by now (a test drawing in both dialects); leave it be.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // Null on the surfaceless path, where no pbuffer was made.
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    --gLiveContexts;
    ReleaseDisplay(display);
}

// Binds to the calling thread. Without a pbuffer both draw and read surface are EGL_NO_SURFACE, so
// drawing needs a framebuffer object.
bool OffscreenContext::MakeCurrent() {
    auto surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), surface, surface,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

// Asks whichever context is current on this thread, so this one must be current for the name to be
// its own.
std::string OffscreenContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

#endif  // __EMSCRIPTEN__

}  // namespace engine
