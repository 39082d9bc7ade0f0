// The run-time defaults of a sanitizer build, compiled into each of its
// executables (the game, the server, the tests, the fuzz targets): a process
// started by hand or by a test stops at its first report with exit status
// 66, which no program of the game uses otherwise. ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS in the environment still override them.

extern "C" {

// Called by the sanitizer run-times before main; their names are theirs.
// NOLINTBEGIN(readability-identifier-naming)
const char* __asan_default_options() {
  return "halt_on_error=1:exitcode=66:detect_leaks=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1:print_suppressions=0";
}

const char* __ubsan_default_options() { return "halt_on_error=1:exitcode=66:print_stacktrace=1"; }

const char* __lsan_default_options() { return "exitcode=66:print_suppressions=0"; }

// Leaks of libraries outside the game that the game cannot free; each with why.
const char* __lsan_default_suppressions() { return ""; }
// NOLINTEND(readability-identifier-naming)
}
