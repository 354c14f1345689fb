/*
 * Puts the calling thread under a restricted copy of the process token between begin and end. The
 * first begin builds the token, later ones reuse it, and the destructor closes it. A failed build
 * leaves it null, so that the next begin tries again. Failures come back as text, success as an
 * empty optional.
 */
#include "companion/win32/ActingAsUsers.h"

#include "platform/win32/WindowsError.h"

#include <sddl.h>

#include <memory>

namespace lullmark {
namespace {

struct SidFree {
    // ConvertStringSidToSidA allocates its result for LocalFree, so delete would not do.
    void operator()(void* sid) const { LocalFree(sid); }
};
using OwnedSid = std::unique_ptr<void, SidFree>;

std::string lastErrorText() {
    return windowsErrorText(GetLastError());
}

} // namespace

std::vector<std::string> restrictingSids() {
    return {UsersSid, ServiceSid};
}

UsersImpersonation::~UsersImpersonation() {
    if (token_ != nullptr) {
        CloseHandle(token_);
    }
}

std::optional<std::string> UsersImpersonation::makeToken() {
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &own)) {
        return "cannot open the service's token (" + lastErrorText() + ")";
    }
    // `restricting` holds only raw pointers; `sids` owns the memory and must live until the token
    // has been made.
    std::vector<OwnedSid> sids;
    std::vector<SID_AND_ATTRIBUTES> restricting;
    for (const std::string& text : restrictingSids()) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidA(text.c_str(), &sid)) {
            CloseHandle(own);
            return "cannot read the SID " + text + " (" + lastErrorText() + ")";
        }
        sids.emplace_back(sid);
        restricting.push_back({sid, 0});
    }
    const bool made = CreateRestrictedToken(own, DISABLE_MAX_PRIVILEGE, 0, nullptr, 0, nullptr,
                                            static_cast<DWORD>(restricting.size()),
                                            restricting.data(), &token_) != 0;
    // Taken before CloseHandle, which could replace the thread's last error.
    const std::string reason = made ? std::string() : lastErrorText();
    CloseHandle(own);
    if (!made) {
        token_ = nullptr;
        return "cannot make a token with a user's rights (" + reason + ")";
    }
    return std::nullopt;
}

std::optional<std::string> UsersImpersonation::begin() {
    if (token_ == nullptr) {
        if (auto failure = makeToken()) {
            return failure;
        }
    }
    // This affects only the calling thread, so end must run on the same one.
    if (!ImpersonateLoggedOnUser(token_)) {
        return "cannot take on a user's rights (" + lastErrorText() + ")";
    }
    return std::nullopt;
}

void UsersImpersonation::end() {
    RevertToSelf();
}

} // namespace lullmark
