#include "lib/links/machine_identifier.h"

#include "lib/cpsutils/include/error.h"
#include "lib/productconfig/registry_reading.h"
#include "platform/crypto.h"
#include "platform/number_text.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "platform/text.h"


namespace apputils {

namespace {

constexpr wchar_t kCryptographyKey[] = L"SOFTWARE\\Microsoft\\Cryptography";
constexpr std::size_t kIdentifierBytes = 16;

void CheckStep(DWORD result, const wchar_t* step) {
    if (result == ERROR_SUCCESS) return;
    const std::wstring code = L"0x" + platform::HexText(result, 8, platform::HexDigits::Upper);
    cpsutils::ThrowError(std::wstring(step) + L" failed (" + code + L")");
}

}  // namespace

Sha256Digest ComputeSha256(const std::string& bytes) {
    platform::ICrypto& crypto = platform::Service<platform::ICrypto>();
    platform::UniqueCryptProvider provider;
    CheckStep(crypto.AcquireContext(PROV_RSA_AES, provider), L"Acquire crypto context");
    platform::UniqueCryptHash hash;
    CheckStep(crypto.CreateHash(provider.get(), platform::kHashAlgorithmSha256, hash), L"Create hash");
    CheckStep(crypto.HashData(hash.get(), reinterpret_cast<const BYTE*>(bytes.data()),
                              static_cast<DWORD>(bytes.size())),
              L"Hash data");
    Sha256Digest digest{};
    DWORD size = static_cast<DWORD>(digest.size());
    CheckStep(crypto.GetHashValue(hash.get(), digest.data(), size), L"Read hash value");
    if (size != digest.size()) cpsutils::ThrowError(L"Read hash value failed (unexpected size)");
    return digest;
}

std::wstring ReadMachineGuid() {
    platform::UniqueRegKey key;
    if (platform::Service<platform::IRegistry>().OpenKey(HKEY_LOCAL_MACHINE, kCryptographyKey,
                                                         KEY_READ | KEY_WOW64_64KEY, key) != ERROR_SUCCESS)
        return L"";
    return corvaneutils::storage::ReadRegistryText(key.get(), L"MachineGuid", L"");
}

std::wstring MakeMachineIdentifier(const std::wstring& machineGuid, const std::wstring& productIdentity) {
    if (machineGuid.empty()) return L"";
    std::string input = platform::WideToUtf8(machineGuid);
    input += '\0';
    input += platform::WideToUtf8(productIdentity);

    Sha256Digest digest;
    try {
        digest = ComputeSha256(input);
    } catch (const cpsutils::error&) {
        return L"";
    }
    static const wchar_t kHexDigits[] = L"0123456789abcdef";
    std::wstring identifier;
    for (std::size_t i = 0; i < kIdentifierBytes; ++i) {
        identifier += kHexDigits[digest[i] >> 4];
        identifier += kHexDigits[digest[i] & 0x0F];
    }
    return identifier;
}

}  // namespace apputils
