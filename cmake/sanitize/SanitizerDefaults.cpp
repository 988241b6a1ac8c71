// Runtime defaults of the sanitizer build, read by the sanitizer runtimes
// before main. They live in the program so that no environment is needed to
// get a strict run.

extern "C" {

const char* __asan_default_options() {
  return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks that the toolkit libraries keep on purpose until the process ends
// (caches built once per process). Each entry names a third-party library
// that our code never calls directly, so a leak of our own can never match.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
}
