# Libraries from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
# spdlog and fmt are compiled into the code that logs (engine/Log.cpp) instead of loaded as shared
# libraries, as in the browser build: libspdlog alone had 1,200 symbols to bind at every start.
add_library(cubelane_spdlog INTERFACE)
target_compile_definitions(cubelane_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(cubelane_spdlog INTERFACE fmt::fmt-header-only Threads::Threads)
add_library(spdlog::spdlog ALIAS cubelane_spdlog)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# Bullet: the static build scripts/install-bullet makes from Debian's source package (its SSE
# paths on, faster), else Debian's shared build through pkg-config (its BulletConfig.cmake is
# broken). Both mark the headers as system headers, which carry the SIMD switch to the game too.
if(DEFINED ENV{CUBELANE_BULLET_CACHE})
  set(bullet_cache "$ENV{CUBELANE_BULLET_CACHE}")
else()
  set(bullet_cache "$ENV{HOME}/.cache/cubelane-bullet")
endif()
# Each build that changes Bullet's results or speed has a folder of its own: a clone still on an
# older one rebuilds that, not this. Build folders configured before still name an older one.
if(CUBELANE_BULLET_PREFIX STREQUAL "${bullet_cache}/prefix" OR
   CUBELANE_BULLET_PREFIX STREQUAL "${bullet_cache}/prefix-sse")
  unset(CUBELANE_BULLET_PREFIX CACHE)
endif()
set(CUBELANE_BULLET_PREFIX "${bullet_cache}/prefix-paired" CACHE PATH
  "Prefix of the static Bullet build of scripts/install-bullet (lib/, include/bullet)")
if(EXISTS "${CUBELANE_BULLET_PREFIX}/.stamp")
  add_library(cubelane_bullet INTERFACE IMPORTED GLOBAL)
  target_include_directories(cubelane_bullet SYSTEM INTERFACE ${CUBELANE_BULLET_PREFIX}/include/bullet)
  foreach(lib BulletDynamics BulletCollision LinearMath)
    target_link_libraries(cubelane_bullet INTERFACE ${CUBELANE_BULLET_PREFIX}/lib/lib${lib}.a)
  endforeach()
  add_library(PkgConfig::BULLET ALIAS cubelane_bullet)
else()
  message(WARNING "No Bullet build in ${CUBELANE_BULLET_PREFIX} (scripts/install-bullet makes it): "
                  "using Debian's shared libbullet, slower")
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
if(NOT EMSCRIPTEN)
  # Only the window's X error trap talks to Xlib itself.
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()

if(CUBELANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# Crash reports: backward-cpp finds libdw itself (BACKWARD_HAS_DW) for file:line in traces.
find_package(Backward REQUIRED)
# libdw and the decompressors it reads debug sections with are linked in from their static
# archives: five libraries fewer for every start to map and relocate. They stay the binary's own
# (--exclude-libs), so the windowed module's libraries keep binding the system's zlib and bzip2.
set(crash_static_libraries)
foreach(library dw elf z lzma bz2)
  find_library(LIB${library}_STATIC NAMES lib${library}.a REQUIRED)
  list(APPEND crash_static_libraries ${LIB${library}_STATIC})
endforeach()
set_target_properties(Backward::Backward PROPERTIES
  INTERFACE_LINK_LIBRARIES "${crash_static_libraries}"
  INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libdw.a:libelf.a:libz.a:liblzma.a:libbz2.a")
