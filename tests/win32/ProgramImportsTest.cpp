#include "ProgramWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace lullmark::testing {
namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The libraries the system loads with the program, from its import directory.
std::vector<std::string> librariesLoadedAtStart(const std::string& program) {
    HMODULE image = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (image == nullptr) {
        return {};
    }
    // A module mapped as a resource is told by the low bits of its handle.
    const auto* base =
        reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> libraries;
    for (const auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        libraries.push_back(lowerCase(reinterpret_cast<const char*>(base + entry->Name)));
    }
    FreeLibrary(image);
    return libraries;
}

// shell32 takes longer to load than all the rest of the start under Wine: it comes with the
// first call that needs it (the notification area, the help page), not with the program.
TEST(ProgramFile, LoadsTheShellOnlyWhenAskedForIt) {
    const std::vector<std::string> libraries =
        librariesLoadedAtStart(builtProgramFolder() + "\\lullmark.exe");
    const auto loads = [&](const char* library) {
        return std::find(libraries.begin(), libraries.end(), library) != libraries.end();
    };
    std::string names;
    for (const std::string& library : libraries) {
        names += library + " ";
    }
    ASSERT_TRUE(loads("user32.dll")) << names;
    EXPECT_FALSE(loads("shell32.dll")) << names;
}

} // namespace
} // namespace lullmark::testing
