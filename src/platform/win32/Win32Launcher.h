#pragma once

#include "platform/Launcher.h"

namespace lullmark {

// Starts programs and opens addresses through the Windows shell, as a double click would.
class Win32Launcher : public Launcher {
public:
    std::unique_ptr<RunningProgram> runProgram(const std::string& path) override;
    bool openUrl(const std::string& url) override;
};

} // namespace lullmark
