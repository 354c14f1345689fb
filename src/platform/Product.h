/*
 * Holds the fixed texts that identify the program, as inline constants that several source files
 * can include without clashing at link time.
 */
#pragma once

#include <string_view>

namespace lullmark::product {

inline constexpr std::string_view ApplicationTitle = "Lullmark 2.1";
inline constexpr std::string_view VendorSiteName = "Lullmark Software";
inline constexpr std::string_view AuthorName = "The Lullmark Team";
inline constexpr std::string_view SupportEmail = "support@lullmark.example";
inline constexpr std::string_view ErrorReportEmail = "bugs@lullmark.example";
inline constexpr std::string_view HomePageUrl = "https://lullmark.example/";
inline constexpr std::string_view HelpPageFile = "help.html";

#ifdef _WIN32
// One backslash, escaped; chosen when compiling, like the slash used elsewhere.
inline constexpr std::string_view PathSeparator = "\\";
#else
inline constexpr std::string_view PathSeparator = "/";
#endif

} // namespace lullmark::product
