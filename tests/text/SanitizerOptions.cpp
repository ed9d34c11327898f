// fontconfig keeps a few allocations of its global configuration until exit; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
