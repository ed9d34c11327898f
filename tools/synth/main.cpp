// cubelane-synth OUTDIR [NAME...]: writes the game's sound clips as OUTDIR/NAME.wav
// (all of them when no name is given).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/ClipRecipes.h"
#include "tools/synth/WavWriter.h"

namespace {

// An empty list selects every clip; otherwise the match is exact, including case.
bool Wanted(std::string_view name, const std::vector<std::string_view>& names) {
    if (names.empty()) {
        return true;
    }
    for (const std::string_view wanted : names) {
        if (wanted == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cubelane-synth OUTDIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    // With only OUTDIR given both ends are equal and the list is empty. The views point into argv,
    // which lives as long as main.
    const std::vector<std::string_view> names(argv + 2, argv + argc);
    std::error_code error;
    // The error_code overload reports failure without throwing; a directory that already exists is
    // no error.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "cubelane-synth: cannot create %s: %s\n", outDir.c_str(),
                     error.message().c_str());
        return 1;
    }
    int written = 0;
    for (const synth::Recipe& recipe : synth::ClipRecipes()) {
        if (!Wanted(recipe.name, names)) {
            continue;
        }
        const std::filesystem::path file = outDir / (std::string(recipe.name) + ".wav");
        // Synthesis happens here, so unwanted clips cost nothing. The first failed write ends the
        // run, and files already written stay.
        if (!synth::WriteWav(file, recipe.make())) {
            std::fprintf(stderr, "cubelane-synth: cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    // Reached only when names were given and none matched; a single match is enough for success.
    if (written == 0) {
        std::fprintf(stderr, "cubelane-synth: no clip of that name\n");
        return 2;
    }
    return 0;
}
