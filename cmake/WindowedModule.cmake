# The desktop binary runs headless with none of the window, GL, font or sound libraries mapped:
# a windowed run loads them with cubelane-windowed.so (app/WindowedLauncher.cpp). The module holds
# only the windowed layers; everything else it calls is the binary's own, exported to it, so the
# engine's singletons exist once.
file(RELATIVE_PATH windowed_from_bin /${CMAKE_INSTALL_BINDIR} /${CUBELANE_INSTALL_WINDOWED_DIR})

set(windowed_layers cubelane_window cubelane_gl cubelane_text cubelane_uidraw cubelane_audio_device
  cubelane_app_window)
set_target_properties(${windowed_layers} PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(cubelane_windowed MODULE)
foreach(layer IN LISTS windowed_layers)
  target_sources(cubelane_windowed PRIVATE $<TARGET_OBJECTS:${layer}>)
endforeach()
target_link_libraries(cubelane_windowed PRIVATE cl::options PkgConfig::SDL2 PkgConfig::SDL2_MIXER
  PkgConfig::EPOXY PkgConfig::X11 PkgConfig::FONTCONFIG PkgConfig::STB)
set_target_properties(cubelane_windowed PROPERTIES PREFIX "" OUTPUT_NAME cubelane-windowed SUFFIX .so)

set_property(SOURCE WindowedLauncher.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  CUBELANE_WINDOWED_MODULE="${CUBELANE_WINDOWED_MODULE}"
  CUBELANE_WINDOWED_MODULE_FROM_BIN="${windowed_from_bin}")

# The project's libraries under `target`, windowed layers left out: all of their code goes into
# the binary, since the module may call what no headless run does.
function(cubelane_core_libraries target out)
  set(found ${${out}})
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links interface)
    if(NOT TARGET ${link})
      continue()
    endif()
    get_target_property(aliased ${link} ALIASED_TARGET)
    if(aliased)
      set(link ${aliased})
    endif()
    get_target_property(type ${link} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR NOT link MATCHES "^cubelane_" OR link IN_LIST found
       OR link IN_LIST windowed_layers)
      continue()
    endif()
    list(APPEND found ${link})
    cubelane_core_libraries(${link} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

add_executable(cubelane main.cpp)
target_link_libraries(cubelane PRIVATE cl::app)
set(core_libraries cubelane_app)
cubelane_core_libraries(cubelane_app core_libraries)
set(whole_core)
foreach(library IN LISTS core_libraries)
  list(APPEND whole_core $<TARGET_FILE:${library}>)
endforeach()
list(JOIN whole_core "," whole_core)
target_link_options(cubelane PRIVATE "LINKER:--whole-archive,${whole_core},--no-whole-archive")
set_target_properties(cubelane PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(cubelane cubelane_windowed)
