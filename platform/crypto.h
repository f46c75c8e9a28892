#pragma once
// The door to the CryptoAPI of advapi32, as far as the program hashes data. Each operation is one
// call with the same arguments; the result is ERROR_SUCCESS or the thread's last error after the
// failed call.

#include "platform/unique_handle.h"

#include <windows.h>
#include <wincrypt.h>

namespace platform {

// SHA-256, which Windows XP offers from service pack 3 on; the headers declare it only for builds
// that target that service pack.
constexpr ALG_ID kHashAlgorithmSha256 = ALG_CLASS_HASH | ALG_TYPE_ANY | 12;  // hash sub-id 12

inline void ReleaseCryptContext(HCRYPTPROV provider) noexcept { ::CryptReleaseContext(provider, 0); }
inline void DestroyCryptHash(HCRYPTHASH hash) noexcept { ::CryptDestroyHash(hash); }

using UniqueCryptProvider = UniqueHandle<HandleTraits<HCRYPTPROV, NullHandle<HCRYPTPROV>, &ReleaseCryptContext>>;
using UniqueCryptHash = UniqueHandle<HandleTraits<HCRYPTHASH, NullHandle<HCRYPTHASH>, &DestroyCryptHash>>;

class ICrypto {
public:
    virtual ~ICrypto() = default;

    // CryptAcquireContextW without key container, with the system's default provider of
    // `providerType`, and CRYPT_VERIFYCONTEXT (no private keys are needed for hashing). On success
    // `provider` owns the context.
    virtual DWORD AcquireContext(DWORD providerType, UniqueCryptProvider& provider) = 0;

    // CryptCreateHash without key and flags. On success `hash` owns the hash object.
    virtual DWORD CreateHash(HCRYPTPROV provider, ALG_ID algorithm, UniqueCryptHash& hash) = 0;

    // CryptHashData without flags.
    virtual DWORD HashData(HCRYPTHASH hash, const BYTE* data, DWORD size) = 0;

    // CryptGetHashParam with HP_HASHVAL. `size` is the buffer's size in bytes on entry and the hash
    // value's size on return.
    virtual DWORD GetHashValue(HCRYPTHASH hash, BYTE* value, DWORD& size) = 0;
};

}  // namespace platform
