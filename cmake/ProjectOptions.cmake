# The platform whose backends the build uses: engine/platform/desktop or engine/platform/web.
if(EMSCRIPTEN)
  set(CUBELANE_PLATFORM web)
else()
  set(CUBELANE_PLATFORM desktop)
endif()
set(CUBELANE_PLATFORM_DIR ${PROJECT_SOURCE_DIR}/engine/platform/${CUBELANE_PLATFORM})

# The desktop's windowed module (cmake/WindowedModule.cmake) and where an install keeps it: a
# private module, one folder below lib/cubelane, where the Debian package runs no ldconfig for it.
include(GNUInstallDirs)
set(CUBELANE_WINDOWED_MODULE cubelane-windowed.so)
set(CUBELANE_INSTALL_WINDOWED_DIR ${CMAKE_INSTALL_LIBDIR}/cubelane/modules)

# Resources made at build time (sound clips) live here, searched after resources/.
set(CUBELANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
# Jars of the Java side of the bridge (and its stand-in of the native SDK) are written here.
set(CUBELANE_JAVA_DIR ${PROJECT_BINARY_DIR}/java)

# Compile options every target of the project shares.
add_library(cubelane_options INTERFACE)
add_library(cl::options ALIAS cubelane_options)

target_compile_options(cubelane_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Bullet's inline math must not be fused, or runs stop being reproducible.
  -ffp-contract=off
  $<$<BOOL:${CUBELANE_WERROR}>:-Werror>)

if(EMSCRIPTEN)
  # Emscripten leaves exceptions off unless asked, and the game catches them. Wasm's own
  # exception handling: the JavaScript kind sends every call that may throw through a JS
  # trampoline and back.
  # The coroutine library is still std::experimental in its libc++ (see engine/portable).
  target_compile_options(cubelane_options INTERFACE -fwasm-exceptions
    -Wno-deprecated-experimental-coroutine
    # Awaiters hand over to the next coroutine by tail call (symmetric transfer).
    -mtail-call
    # Inlines across the game's libraries and into Bullet (built the same way).
    -flto
    # The link sees every class, so a virtual call with one possible target becomes direct.
    -fvisibility=hidden -fwhole-program-vtables -fstrict-vtable-pointers)
  target_link_options(cubelane_options INTERFACE -fwasm-exceptions -mtail-call -flto
    -fwhole-program-vtables -sALLOW_MEMORY_GROWTH=1)
endif()

target_compile_definitions(cubelane_options INTERFACE
  CUBELANE_VERSION="${PROJECT_VERSION}"
  CUBELANE_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources"
  CUBELANE_GENERATED_RESOURCES="${CUBELANE_GENERATED_DIR}")

# Adds a project library from a folder: cubelane_<name>, alias cl::<name>, includes from the root.
function(cubelane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(cubelane_${name} STATIC ${ARG_SOURCES})
  add_library(cl::${name} ALIAS cubelane_${name})
  target_include_directories(cubelane_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(cubelane_${name}
    PUBLIC cl::options ${ARG_PUBLIC_LIBS}
    PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()
