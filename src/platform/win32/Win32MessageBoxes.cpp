#include "platform/win32/Win32MessageBoxes.h"

namespace lullmark {

Answer Win32MessageBoxes::show(const std::string& prompt, Buttons buttons,
                               const std::string& title) {
    if (buttons == Buttons::YesNo) {
        return MessageBoxA(owner_, prompt.c_str(), title.c_str(), MB_YESNO) == IDYES ? Answer::Yes
                                                                                     : Answer::No;
    }
    MessageBoxA(owner_, prompt.c_str(), title.c_str(), MB_OK);
    return Answer::Ok;
}

} // namespace lullmark
