# The GTK 4 / WebKitGTK layer: translates between the toolkit and torvane_core.
pkg_check_modules(GTKMM REQUIRED IMPORTED_TARGET gtkmm-4.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)

# The icon is compiled into the program as a GResource, so that the window and
# the About box show it even when the program runs from its build folder.
enable_language(C)
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
set(TORVANE_RESOURCE_XML ${CMAKE_SOURCE_DIR}/res/torvane.gresource.xml)
set(TORVANE_RESOURCE_C ${CMAKE_BINARY_DIR}/generated/torvane_resources.c)
add_custom_command(
  OUTPUT ${TORVANE_RESOURCE_C}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --manual-register --c-name torvane
          --sourcedir=${CMAKE_SOURCE_DIR}/res
          --target=${TORVANE_RESOURCE_C} ${TORVANE_RESOURCE_XML}
  DEPENDS ${TORVANE_RESOURCE_XML} ${CMAKE_SOURCE_DIR}/res/org.torvane.Torvane.svg
  VERBATIM)

file(GLOB TORVANE_GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/gtk/*.cpp)
add_library(torvane_gui STATIC ${TORVANE_GUI_SOURCES} ${TORVANE_RESOURCE_C})
target_link_libraries(torvane_gui PUBLIC torvane_core PkgConfig::GTKMM PkgConfig::WEBKIT)

if(EXISTS ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_executable(torvane ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(torvane PRIVATE torvane_gui)
  install(TARGETS torvane RUNTIME DESTINATION bin)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/res/org.torvane.Torvane.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/org.torvane.Torvane.svg DESTINATION share/icons/hicolor/scalable/apps)
