// santas-errand: reads the command line and runs the game headless or in a window.

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

#include <iostream>

// Turns the command line into options and passes them to the window or headless runner, whose
// result becomes the exit status. Bad input prints the error and usage to stderr; help goes to
// stdout and ends before either runner is built. The start time is taken before parsing.
int main(int argc, char** argv) {
    const auto programStart = app::FrameStats::Clock::now();
    app::RunOptions options;
    try {
        options = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::CommandLineError& e) {
        std::cerr << "santas-errand: " << e.what() << "\n\n" << app::CommandLine::usage();
        return app::kExitBadInput;
    }
    if (options.help) {
        std::cout << app::CommandLine::usage();
        return app::kExitOk;
    }
    if (!options.headless) {
        return app::WindowRunner(std::move(options), std::cout, std::cerr, programStart).run();
    }
    return app::HeadlessRunner(std::move(options), std::cout, std::cerr, programStart).run();
}
