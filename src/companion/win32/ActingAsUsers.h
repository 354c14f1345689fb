#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace lullmark {

// The service's own SID, "NT SERVICE\Lullmark": S-1-5-80- and the SHA-1 of the upper-case name
// in UTF-16LE, read as five little-endian numbers. Fixed with the service's name, so that the
// installer can grant it before the service exists.
inline constexpr const char* ServiceSid =
    "S-1-5-80-2344183778-1533006412-2353741797-2926717864-3272273058";
// The built-in Users group, by SID: its name differs by language.
inline constexpr const char* UsersSid = "S-1-5-32-545";

// Lesser rights taken on for a while, on the calling thread.
class Impersonation {
public:
    virtual ~Impersonation() = default;
    // Starts acting with the lesser rights; the reason when that cannot be done.
    virtual std::optional<std::string> begin() = 0;
    // Acts with the program's own rights again.
    virtual void end() = 0;
};

// The SIDs the service's token is restricted to while it handles users' files: Users, and the
// service's own SID, which the installer grants what it grants Users in the schedule's folder.
// Windows keeps of a write-restricted service's token only the SIDs both lists share, so the
// service's SID keeps its writes there possible, and Users keeps them to what a user may do.
std::vector<std::string> restrictingSids();

// The service's token restricted to those SIDs and stripped of its privileges, impersonated on
// the calling thread: Windows then refuses whatever an ordinary user could not do.
class UsersImpersonation : public Impersonation {
public:
    UsersImpersonation() = default;
    ~UsersImpersonation() override;
    UsersImpersonation(const UsersImpersonation&) = delete;
    UsersImpersonation& operator=(const UsersImpersonation&) = delete;

    std::optional<std::string> begin() override;
    void end() override;

private:
    std::optional<std::string> makeToken();

    HANDLE token_ = nullptr;
};

} // namespace lullmark
