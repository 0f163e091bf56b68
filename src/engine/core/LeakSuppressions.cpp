/// Read by LeakSanitizer. Fontconfig links its caches by offsets, which look like leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
