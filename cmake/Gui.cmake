# The GTK 4 / WebKitGTK layer: translates between the toolkit and torvane_core.
pkg_check_modules(GTKMM REQUIRED IMPORTED_TARGET gtkmm-4.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)

file(GLOB TORVANE_GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/gtk/*.cpp)
if(TORVANE_GUI_SOURCES)
  add_library(torvane_gui STATIC ${TORVANE_GUI_SOURCES})
  target_link_libraries(torvane_gui PUBLIC torvane_core PkgConfig::GTKMM PkgConfig::WEBKIT)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_executable(torvane ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  if(TARGET torvane_gui)
    target_link_libraries(torvane PRIVATE torvane_gui)
  else()
    target_link_libraries(torvane PRIVATE torvane_core)
  endif()
  install(TARGETS torvane RUNTIME DESTINATION bin)
endif()
