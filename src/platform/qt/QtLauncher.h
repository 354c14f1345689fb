/*
 * Declares the Qt form of Launcher, which starts programs and opens URLs.
 */
#pragma once

#include "platform/Launcher.h"

namespace lullmark {

class QtLauncher : public Launcher {
public:
    std::unique_ptr<RunningProgram> runProgram(const std::string& path) override;
    bool openUrl(const std::string& url) override;
};

} // namespace lullmark
