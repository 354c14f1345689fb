/*
 * Opens a file and hands out its handle only if it proves to be a plain disk file with one name
 * and a bounded size. openRegularFile() gathers the facts from the open handle and whyNotRegular()
 * judges them, so the verdict concerns the very file that was opened, even if its path is replaced
 * meanwhile.
 */
#include "platform/win32/RegularFile.h"

namespace lullmark {

std::optional<std::string> whyNotRegular(const OpenFileFacts& facts) {
    // Tested before the folder bit, since a link to a folder carries both and should be reported
    // as a link.
    if ((facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return "it is a link (a reparse point), not a file";
    }
    if ((facts.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "it is a folder, not a file";
    }
    if (facts.type != FILE_TYPE_DISK) {
        return "it is a device or a pipe, not a file on a disk";
    }
    // A second name for the file may lie anywhere on the volume, outside what guards this folder.
    if (facts.links != 1) {
        return "it has " + std::to_string(facts.links) + " names (hard links), not one";
    }
    // Exactly 64 MB, 67108864 bytes, still passes; one byte more is refused.
    if (facts.size > LargestReadFileBytes) {
        return "it holds " + std::to_string(facts.size) + " bytes, more than the " +
               std::to_string(LargestReadFileBytes / (1024 * 1024)) + " MB any schedule needs";
    }
    return std::nullopt;
}

HANDLE openRegularFile(const std::string& path, std::string& refusal, DWORD access,
                       DWORD disposition) {
    refusal.clear();
    // Others may go on reading, writing or replacing the file meanwhile.
    FileHandle file(CreateFileA(path.c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                disposition, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.isOpen()) {
        return INVALID_HANDLE_VALUE;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        !GetFileInformationByHandleEx(file.get(), FileStandardInfo, &standard, sizeof standard)) {
        refusal = "Windows does not say what it is";
        return INVALID_HANDLE_VALUE;
    }
    const OpenFileFacts facts{tag.FileAttributes, standard.NumberOfLinks, GetFileType(file.get()),
                              static_cast<std::uint64_t>(standard.EndOfFile.QuadPart)};
    if (const auto why = whyNotRegular(facts)) {
        refusal = *why;
        return INVALID_HANDLE_VALUE;
    }
    // The guard lets go here, so the caller must close the handle; the returns above leave that to
    // the guard.
    return file.release();
}

} // namespace lullmark
