# The web build (preset "web"): emscripten from the distribution, the third-party libraries from
# the prefix scripts/setup-web fills, the game's content, fonts and text-break data packed into
# carsandbox.data beside carsandbox.js/.wasm. Every emscripten compile and link option of the
# game lives here.

# --- Where the libraries are -------------------------------------------------------------
if(DEFINED ENV{CARSANDBOX_WEB_CACHE})
  set(_web_cache "$ENV{CARSANDBOX_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_web_cache "$ENV{XDG_CACHE_HOME}/carsandbox-web")
else()
  set(_web_cache "$ENV{HOME}/.cache/carsandbox-web")
endif()
set(CARSANDBOX_WEB_PREFIX "${_web_cache}/current" CACHE PATH
    "The libraries built for the web by scripts/setup-web")
get_filename_component(_web_prefix "${CARSANDBOX_WEB_PREFIX}" REALPATH)
if(NOT EXISTS "${_web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${CARSANDBOX_WEB_PREFIX}: run scripts/setup-web first")
endif()
# Ahead of emscripten's own folders: its SDL2 package config asks for the toolchain's SDL port,
# which would be downloaded; ours is built from the distribution's source.
list(PREPEND CMAKE_FIND_ROOT_PATH "${_web_prefix}")
list(PREPEND CMAKE_PREFIX_PATH "${_web_prefix}")
set(SDL2_DIR "${_web_prefix}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the web" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${_web_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# emcc's link step runs node scripts that need the distribution's node modules (acorn), which
# the node on PATH may not look in: every link gets NODE_PATH, also outside the preset.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()

# emscripten's own OpenAL runs over WebAudio: a link flag, not a library file.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal"
                      INTERFACE_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include/AL")

# The content is packed at /content (see carsandbox_web_program below).
set(CARSANDBOX_CONTENT_DIR "/content")

# The game throws and catches (file parsing, settings); emscripten only catches when asked.
add_compile_options(-fexceptions)
# Coroutines come from <experimental/coroutine> with this compiler (engine/core/Compat.h), which
# it warns about at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# --- The packed files -------------------------------------------------------------------------
# One font per script the languages need (the paths the font chain looks at), and the text-break
# data cut to what the text layout opens.
set(CARSANDBOX_WEB_FONTS
    /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
    /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
    /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The link options of the web program; a part of the game that needs more appends to the list.
set(CARSANDBOX_WEB_LINK_OPTIONS
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=5242880
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -lnodefs.js
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/web-pre.js")

# carsandbox_web_program(target): the layer libraries linked whole (their types register
# themselves from static initialisers nothing else references), the web link options and the
# packed files.
function(carsandbox_web_program target)
  get_property(layers GLOBAL PROPERTY CARSANDBOX_LAYERS)
  set(whole)
  foreach(lib ${layers} carsandbox_host)
    if(TARGET ${lib})
      list(APPEND whole "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive"
                      ${CARSANDBOX_WEB_LINK_OPTIONS})
  set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
  foreach(font ${CARSANDBOX_WEB_FONTS})
    if(EXISTS "${font}")
      list(APPEND packed "SHELL:--preload-file ${font}@${font}")
    else()
      message(WARNING "Font ${font} is not installed (scripts/setup); the web build goes without it")
    endif()
  endforeach()
  file(GLOB icu_data "${_web_prefix}/share/icu/icudt*.dat")
  foreach(dat ${icu_data})
    get_filename_component(name "${dat}" NAME)
    list(APPEND packed "SHELL:--preload-file ${dat}@/icu/${name}")
  endforeach()
  target_link_options(${target} PRIVATE ${packed})
  # Packed files changed: the program is linked (and packed) again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files} ${icu_data})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web-pre.js)
endfunction()
