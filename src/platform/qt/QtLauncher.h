#pragma once

#include "platform/Launcher.h"

namespace lullmark {

class QtLauncher : public Launcher {
public:
    bool startProgram(const std::string& path) override;
    bool openUrl(const std::string& url) override;
};

} // namespace lullmark
