#pragma once
// The tests' process token: opened for real unless told to fail, its elevation as the test sets it
// (or the system's where it sets none). Installed with platform::ReplaceServiceForTesting<platform::IToken>.

#include "platform/service.h"
#include "platform/token.h"

#include <optional>

class FakeToken : public platform::IToken {
public:
    // `elevated`: what the token says; empty: what the process's own token says.
    explicit FakeToken(std::optional<bool> elevated = std::nullopt) : elevated_(elevated) {}

    bool opens = true;  // false: OpenProcessToken fails
    bool reads = true;  // false: the elevation cannot be read, as before Windows Vista
    DWORD accessAsked = 0;

    BOOL OpenCurrentProcessToken(DWORD access, platform::UniqueKernelHandle& token) override {
        accessAsked = access;
        if (!opens) return FALSE;
        return Real().OpenCurrentProcessToken(access, token);
    }
    BOOL GetTokenElevation(HANDLE token, TOKEN_ELEVATION& elevation) override {
        if (!reads) return FALSE;
        if (!elevated_) return Real().GetTokenElevation(token, elevation);
        elevation.TokenIsElevated = *elevated_ ? 1 : 0;
        return TRUE;
    }

private:
    static platform::IToken& Real() { return platform::RealService<platform::IToken>(); }
    std::optional<bool> elevated_;
};
