#pragma once
// The santas-errand command line. Parsing is strict: an unknown option, a missing or malformed value,
// an option given twice or two options that exclude each other stop the program before anything runs
// (exit status 2), with a message naming the option. Values follow their option as the next argument
// or after "=" ("--frames 120", "--frames=120").

#include "app/RunOptions.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class CommandLineError : public std::runtime_error {
public:
    explicit CommandLineError(const std::string& what) : std::runtime_error(what) {}
};

class CommandLine {
public:
    // Reads the arguments that follow the program's name. Throws CommandLineError.
    static RunOptions parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

} // namespace app
