// A windowed module as another build of the game carries it: the binary must turn it away before
// calling into it, since that build's classes may not match the binary's.
#include <cstdio>

extern "C" {

extern const char cubelane_windowed_build[];
const char cubelane_windowed_build[] = FOREIGN_BUILD_ID;

int cubelane_run_windowed_game() {
    std::fputs("foreign windowed module ran\n", stderr);
    return 0;
}

}  // extern "C"
