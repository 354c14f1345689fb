#pragma once

#include <string>

namespace lullmark {

// Starts other programs and documents without a shell in between.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the file as a program with no arguments; false when it could not be started.
    virtual bool startProgram(const std::string& path) = 0;
    // Hands an address (web page, file, mailto link) to the desktop.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace lullmark
