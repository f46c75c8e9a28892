#include "platform/crypto.h"

namespace platform {

namespace {

DWORD Result(BOOL succeeded) { return succeeded ? ERROR_SUCCESS : ::GetLastError(); }

}  // namespace

DWORD AcquireCryptContext(DWORD providerType, UniqueCryptProvider& provider) {
    HCRYPTPROV handle = 0;
    const DWORD result = Result(::CryptAcquireContextW(&handle, nullptr, nullptr, providerType, CRYPT_VERIFYCONTEXT));
    provider.reset(result == ERROR_SUCCESS ? handle : 0);
    return result;
}

DWORD CreateCryptHash(HCRYPTPROV provider, ALG_ID algorithm, UniqueCryptHash& hash) {
    HCRYPTHASH handle = 0;
    const DWORD result = Result(::CryptCreateHash(provider, algorithm, 0, 0, &handle));
    hash.reset(result == ERROR_SUCCESS ? handle : 0);
    return result;
}

DWORD HashCryptData(HCRYPTHASH hash, const BYTE* data, DWORD size) {
    return Result(::CryptHashData(hash, data, size, 0));
}

DWORD GetCryptHashValue(HCRYPTHASH hash, BYTE* value, DWORD& size) {
    return Result(::CryptGetHashParam(hash, HP_HASHVAL, value, &size, 0));
}

}  // namespace platform
