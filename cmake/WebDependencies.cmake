# The browser build's libraries: Bullet, SDL2 and SDL2_mixer from the prefix that
# scripts/install-web-deps builds with Emscripten; the header-only ones straight from Debian's
# packages. The targets keep the desktop's names, so the folders' CMakeLists stay as they are.
if(DEFINED ENV{CUBELANE_WEB_CACHE})
  set(web_cache "$ENV{CUBELANE_WEB_CACHE}")
else()
  set(web_cache "$ENV{HOME}/.cache/cubelane-web")
endif()
set(CUBELANE_WEB_PREFIX "${web_cache}/prefix" CACHE PATH
    "Dependency prefix built by scripts/install-web-deps")
if(NOT EXISTS "${CUBELANE_WEB_PREFIX}/.stamp")
  message(FATAL_ERROR "No web dependency prefix at ${CUBELANE_WEB_PREFIX}: run scripts/install-web-deps")
endif()

# Debian's headers sit in /usr/include beside the host's libc, which must stay out of sight: each
# library gets a folder of its own that links to just its headers.
set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
function(cubelane_host_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  file(MAKE_DIRECTORY ${host_headers}/${target})
  foreach(dir IN LISTS ARGN)
    get_filename_component(name ${dir} NAME)
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${target}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE ${host_headers}/${target})
endfunction()

find_package(Threads REQUIRED)
cubelane_host_headers(cubelane_fmt fmt)
target_compile_definitions(cubelane_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS cubelane_fmt)
cubelane_host_headers(cubelane_spdlog spdlog)
target_compile_definitions(cubelane_spdlog INTERFACE SPDLOG_HEADER_ONLY)
target_link_libraries(cubelane_spdlog INTERFACE cubelane_fmt)
add_library(spdlog::spdlog ALIAS cubelane_spdlog)
cubelane_host_headers(cubelane_json nlohmann)
add_library(nlohmann_json::nlohmann_json ALIAS cubelane_json)
cubelane_host_headers(cubelane_cli11 CLI)
add_library(CLI11::CLI11 ALIAS cubelane_cli11)
cubelane_host_headers(cubelane_stb_headers stb)
target_include_directories(cubelane_stb_headers SYSTEM INTERFACE ${host_headers}/cubelane_stb_headers/stb)
add_library(cubelane_stb STATIC ${PROJECT_SOURCE_DIR}/engine/platform/web/StbLibrary.cpp)
target_compile_options(cubelane_stb PRIVATE -w)
target_link_libraries(cubelane_stb PUBLIC cubelane_stb_headers)
add_library(PkgConfig::STB ALIAS cubelane_stb)

function(cubelane_prefix_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${CUBELANE_WEB_PREFIX}/include/${include})
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} INTERFACE ${CUBELANE_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
endfunction()
# Bullet runs its SSE paths over wasm SIMD: every file that includes it must see the same btVector3
# (its headers refuse to build without these).
add_library(cubelane_bullet INTERFACE IMPORTED GLOBAL)
set(bullet_prefix ${CUBELANE_WEB_PREFIX}/bullet-sse)
target_include_directories(cubelane_bullet SYSTEM INTERFACE ${bullet_prefix}/include/bullet)
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(cubelane_bullet INTERFACE ${bullet_prefix}/lib/lib${lib}.a)
endforeach()
target_compile_options(cubelane_bullet INTERFACE -msimd128 -msse2)
target_link_options(cubelane_bullet INTERFACE -msimd128)
add_library(PkgConfig::BULLET ALIAS cubelane_bullet)
cubelane_prefix_library(cubelane_sdl2 SDL2 SDL2)
add_library(PkgConfig::SDL2 ALIAS cubelane_sdl2)
cubelane_prefix_library(cubelane_sdl2_mixer SDL2 SDL2_mixer)
target_link_libraries(cubelane_sdl2_mixer INTERFACE cubelane_sdl2
  # Emscripten's SDL audio glue calls these JS library functions; they must be linked in by name
  # (from a file: the names start with '$', which the shell would take).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/platform/web/sdl-audio-library-functions.json)
add_library(PkgConfig::SDL2_MIXER ALIAS cubelane_sdl2_mixer)

# Build-time tools run under node. emcmake's default adds a flag that newer node refuses, and this
# Emscripten's loader takes node's own fetch for a browser's, which cannot read files. The wasm
# hands over by tail call (coroutines), which Debian 12's node 18 runs only behind a flag; newer
# node accepts the flag as a no-op.
set(CUBELANE_NODE_FLAGS --no-experimental-fetch --experimental-wasm-return_call)
set(CMAKE_CROSSCOMPILING_EMULATOR node ${CUBELANE_NODE_FLAGS})
