# The sanitizer build: everything (libraries, tests, the browser and the list
# server) compiled with AddressSanitizer and UndefinedBehaviorSanitizer. Any
# report ends the process with a failure, so a test that trips one fails.
#
# Every executable links the runtime defaults below, so the build behaves the
# same under ctest, under gtest discovery and when started by hand; settings in
# ASAN_OPTIONS / UBSAN_OPTIONS / LSAN_OPTIONS still take precedence.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

add_library(torvane_sanitizer_defaults OBJECT ${CMAKE_SOURCE_DIR}/cmake/sanitize/SanitizerDefaults.cpp)
# Applies to every target defined after this point, executables included.
link_libraries(torvane_sanitizer_defaults)
