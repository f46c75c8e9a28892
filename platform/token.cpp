#include "platform/token.h"

#include "platform/service.h"

namespace platform {

namespace {

class Token : public IToken {
public:
    BOOL OpenCurrentProcessToken(DWORD access, UniqueKernelHandle& token) override {
        return ::OpenProcessToken(::GetCurrentProcess(), access, token.put());
    }

    BOOL GetTokenElevation(HANDLE token, TOKEN_ELEVATION& elevation) override {
        DWORD returned = 0;
        return ::GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &returned);
    }
};

}  // namespace

template <>
IToken& RealService<IToken>() {
    static Token token;
    return token;
}

}  // namespace platform
