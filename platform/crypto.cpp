#include "platform/crypto.h"

#include "platform/service.h"

namespace platform {

namespace {

DWORD Result(BOOL succeeded) { return succeeded ? ERROR_SUCCESS : ::GetLastError(); }

class Crypto : public ICrypto {
public:
    DWORD AcquireContext(DWORD providerType, UniqueCryptProvider& provider) override {
        HCRYPTPROV handle = 0;
        const DWORD result =
            Result(::CryptAcquireContextW(&handle, nullptr, nullptr, providerType, CRYPT_VERIFYCONTEXT));
        provider.reset(result == ERROR_SUCCESS ? handle : 0);
        return result;
    }

    DWORD CreateHash(HCRYPTPROV provider, ALG_ID algorithm, UniqueCryptHash& hash) override {
        HCRYPTHASH handle = 0;
        const DWORD result = Result(::CryptCreateHash(provider, algorithm, 0, 0, &handle));
        hash.reset(result == ERROR_SUCCESS ? handle : 0);
        return result;
    }

    DWORD HashData(HCRYPTHASH hash, const BYTE* data, DWORD size) override {
        return Result(::CryptHashData(hash, data, size, 0));
    }

    DWORD GetHashValue(HCRYPTHASH hash, BYTE* value, DWORD& size) override {
        return Result(::CryptGetHashParam(hash, HP_HASHVAL, value, &size, 0));
    }
};

}  // namespace

template <>
ICrypto& RealService<ICrypto>() {
    static Crypto crypto;
    return crypto;
}

}  // namespace platform
