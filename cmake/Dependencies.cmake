# Libraries from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# Debian's BulletConfig.cmake is broken; pkg-config also marks the headers as system headers.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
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
