// Runtime defaults of the sanitizer build, read by the sanitizer runtimes
// before main. They live in the program so that no environment is needed to
// get a strict run.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>

// Parts of the sanitizer interface whose headers GCC does not ship.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* pointer);
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
void __lsan_ignore_object(const void* pointer);
}

namespace {

// GLib keeps its quark table in an array that it replaces, without freeing
// the old one, whenever it grows by another 2048 entries: readers look
// quarks up without a lock and may still hold the old array. GLib is built
// without frame pointers, so the leak checker sees only "g_malloc" as the
// origin of such an array, which a suppression can't tell from a leak of
// ours. Instead, every allocation of the table's sizes is noted, and at exit
// the ones that hold GLib's quark strings are marked as intended.
constexpr std::size_t kQuarkBlockBytes = 2048 * sizeof(const char*);
constexpr std::size_t kMaxNoted = 8192;
std::atomic<const volatile void*> g_noted[kMaxNoted];
std::atomic<std::size_t> g_notedCount{0};

void NoteAllocation(const volatile void* pointer, std::size_t size) {
  if (size < kQuarkBlockBytes || size % kQuarkBlockBytes != 0) return;
  const std::size_t slot = g_notedCount.fetch_add(1, std::memory_order_relaxed);
  if (slot < kMaxNoted) g_noted[slot].store(pointer, std::memory_order_relaxed);
}

void NoteFree(const volatile void*) {}

bool IsQuarkTable(const volatile void* pointer, const char* (*quarkToString)(unsigned)) {
  if (__sanitizer_get_ownership(pointer) == 0 ||
      __sanitizer_get_allocated_size(pointer) < kQuarkBlockBytes) {
    return false;
  }
  const auto* entries = static_cast<const char* const*>(const_cast<const void*>(pointer));
  if (entries[0] != nullptr) return false;
  // GLib registers far more than these quarks while it starts.
  for (unsigned quark = 1; quark < 32; ++quark) {
    if (entries[quark] != quarkToString(quark)) return false;
  }
  return true;
}

void IgnoreOldQuarkTables() {
  using QuarkToString = const char* (*)(unsigned);
  const auto quarkToString =
      reinterpret_cast<QuarkToString>(dlsym(RTLD_DEFAULT, "g_quark_to_string"));
  if (quarkToString == nullptr) return;  // GLib isn't part of this program
  const std::size_t count = std::min(g_notedCount.load(), kMaxNoted);
  for (std::size_t i = 0; i < count; ++i) {
    const volatile void* pointer = g_noted[i].load();
    if (pointer != nullptr && IsQuarkTable(pointer, quarkToString)) {
      __lsan_ignore_object(const_cast<const void*>(pointer));
    }
  }
}

// Runs after GLib has started and registers the exit step after the leak
// checker's own, so that it runs before the check.
[[gnu::constructor]] void RegisterExitStep() { std::atexit(IgnoreOldQuarkTables); }

}  // namespace

extern "C" {

const char* __asan_default_options() {
  // The runtime asks for its options before any library starts, which is
  // the moment to watch allocations from.
  __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
  return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks that the toolkit libraries keep until the process ends: fontconfig's
// caches, built once per process, and small cycles of JavaScriptCore objects
// that the engine leaves to its garbage collector, which never runs at exit.
// Each entry names a third-party library in which our code allocates
// nothing, so a leak of our own can never match.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libjavascriptcoregtk-6.0.so\n";
}
}
