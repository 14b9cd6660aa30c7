// Leak checks in sanitizer builds: the display's client libraries (X, D-Bus, Mesa and the
// drivers it loads and unloads) keep allocations for the life of the process, which the leak
// checker would report at every exit of a program that opened a window. The headless programs
// keep their leak checks.
#ifdef __SANITIZE_ADDRESS__
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
