#pragma once
// A token service that answers the elevation question as a test configures it; everything else as
// the system does. Installed with platform::ReplaceServiceForTesting<platform::IToken>.

#include "platform/token.h"

class FakeToken : public platform::IToken {
public:
    explicit FakeToken(bool elevated) : elevated_(elevated) {}
    BOOL OpenCurrentProcessToken(DWORD access, platform::UniqueKernelHandle& token) override {
        return platform::RealService<platform::IToken>().OpenCurrentProcessToken(access, token);
    }
    BOOL GetTokenElevation(HANDLE, TOKEN_ELEVATION& elevation) override {
        elevation.TokenIsElevated = elevated_ ? 1 : 0;
        return TRUE;
    }

private:
    bool elevated_;
};
