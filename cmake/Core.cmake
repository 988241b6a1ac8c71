# torvane_core: the logic of every subsystem, free of any toolkit.
# Files under a gtk/ folder belong to the GUI layer and are left out here.
file(GLOB TORVANE_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/*.cpp
  ${CMAKE_SOURCE_DIR}/src/data/*.cpp
  ${CMAKE_SOURCE_DIR}/src/whitelist/*.cpp
  ${CMAKE_SOURCE_DIR}/src/files/*.cpp
  ${CMAKE_SOURCE_DIR}/src/browser/*.cpp
  ${CMAKE_SOURCE_DIR}/src/frame/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER TORVANE_CORE_SOURCES EXCLUDE REGEX "/main\\.cpp$")

# The core must never reach for the toolkit: refuse to configure if one of its
# files includes a GTK, GLib or WebKit header.
foreach(source IN LISTS TORVANE_CORE_SOURCES)
  file(STRINGS ${source} toolkit_includes REGEX "#include[ \t]*[<\"](gtk|gtkmm|glib|glibmm|giomm|gio|webkit)")
  if(toolkit_includes)
    message(FATAL_ERROR "${source} is part of torvane_core but includes a toolkit header: ${toolkit_includes}")
  endif()
endforeach()

add_library(torvane_core STATIC ${TORVANE_CORE_SOURCES})
target_include_directories(torvane_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(torvane_core PUBLIC TORVANE_LIST_HOST="${TORVANE_LIST_HOST}")
target_link_libraries(torvane_core PUBLIC CURL::libcurl)

get_target_property(core_links torvane_core LINK_LIBRARIES)
foreach(lib IN LISTS core_links)
  if(lib MATCHES "gtk|webkit|glib|gio")
    message(FATAL_ERROR "torvane_core must not link ${lib}")
  endif()
endforeach()
