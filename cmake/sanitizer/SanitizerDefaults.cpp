// The run-time defaults of a sanitizer build, compiled into each of its
// executables (the game, the server, the tests, the fuzz targets): a process
// started by hand or by a test stops at its first report with exit status
// 66, which no program of the game uses otherwise. ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS in the environment still override them.

extern "C" {

// Called by the sanitizer run-times before main; their names are theirs.
// NOLINTBEGIN(readability-identifier-naming)
// intercept_tls_get_addr=0: this run-time (clang 14) takes a thread-local
// block that a library loaded later (Mesa's GL driver) got from malloc for
// one with an old C library's header whenever its address falls at offset 16
// of a page, reads a made-up range from the two words before it, and the
// leak check at exit then dies in its tracer ("Tracer caught signal 11",
// "LeakSanitizer has encountered a fatal error") after a passing test. The
// game's own thread-local data is in the static block, which is still
// scanned.
const char* __asan_default_options() {
  return "halt_on_error=1:exitcode=66:detect_leaks=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1:print_suppressions=0:"
         "intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "halt_on_error=1:exitcode=66:print_stacktrace=1"; }

const char* __lsan_default_options() { return "exitcode=66:print_suppressions=0"; }

// Leaks of libraries outside the game that the game cannot free; each with why.
const char* __lsan_default_suppressions() {
  return
      // SDL's start-up asks the session bus through libdbus (screen saver,
      // input methods); libdbus keeps what it read until dbus_shutdown(),
      // which SDL_Quit never calls, so it is still held when the process ends.
      "leak:libdbus-1.so\n";
}
// NOLINTEND(readability-identifier-naming)

// No library is unloaded in a sanitizer build. SDL closes its GL library
// when a window goes, which unloads Mesa's driver; what the driver still
// held was reachable only from the driver's own data, so LeakSanitizer would
// count it as leaked. Kept loaded, that memory stays reachable, and every
// real leak still shows. This definition takes the C library's place in the
// whole process (dlfcn.h is left out so that its declaration does not clash).
int dlclose(void* /*handle*/) { return 0; }
}
