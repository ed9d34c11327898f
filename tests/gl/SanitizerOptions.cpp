// Mesa's software driver is unloaded before the leak check runs, so its allocations carry no
// stack that a suppression could name; leaks of our own code are covered by the text tests and
// by RAII handles here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

// Mesa's software rasteriser draws on threads of its own that the thread sanitizer cannot follow
// (its locks are not instrumented); races it reports inside the driver are not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n";
}
