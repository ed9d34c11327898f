/*
 * Hands the command line and environment to the parser, then runs the app on the standard streams.
 */
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/CubeLaneApp.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // getenv answers null for an unset name, which must not reach std::string; a variable set
        // to nothing stays an empty string, distinct from nullopt.
        const auto environment = [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        };
        const auto parsed = cl::app::CommandLine::Parse(args, environment);
        if (!parsed.options) {
            (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
            return parsed.exitCode;
        }
        return cl::app::CubeLaneApp::Run(*parsed.options, std::cin, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "cubelane: " << error.what() << '\n';
        return 1;
    }
}
