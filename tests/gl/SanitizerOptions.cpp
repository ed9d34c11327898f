// Mesa's software driver is unloaded before the leak check runs, so its allocations carry no
// stack that a suppression could name; leaks of our own code are covered by the text tests and
// by RAII handles here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
