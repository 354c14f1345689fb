/*
 * Reads and writes whole files as raw bytes, with QString versions that convert the path to the
 * local 8-bit encoding and hand over to the std::string ones.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace lullmark::testing {

// A file's bytes, or "<missing>" when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string, which stays distinct from "<missing>".
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

inline bool writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a late write error still shows in the result.
    out.close();
    return static_cast<bool>(out);
}

#ifdef QT_CORE_LIB
inline std::string fileBytes(const QString& path) {
    return fileBytes(path.toLocal8Bit().toStdString());
}

inline bool writeFileBytes(const QString& path, const std::string& bytes) {
    return writeFileBytes(path.toLocal8Bit().toStdString(), bytes);
}
#endif

} // namespace lullmark::testing
