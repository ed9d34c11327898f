#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Cube Lane, a portrait arcade merge game", "cubelane"};
    app.set_version_flag("--version", std::string("cubelane ") + CUBELANE_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    std::cout << "cubelane: nothing to play yet\n";
    return 0;
}
