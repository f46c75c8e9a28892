#include "lib/links/machine_identifier.h"

#include "lib/cpsutils/include/error.h"
#include "platform/crypto.h"
#include "platform/service.h"

#include <gtest/gtest.h>

namespace {

std::wstring Hex(const apputils::Sha256Digest& digest) {
    std::wstring text;
    for (unsigned char byte : digest) {
        wchar_t pair[3];
        swprintf(pair, 3, L"%02x", byte);
        text += pair;
    }
    return text;
}

}  // namespace

// Published test vectors of SHA-256.
TEST(ComputeSha256, MatchesTheStandardVectors) {
    EXPECT_EQ(L"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", Hex(apputils::ComputeSha256("")));
    EXPECT_EQ(L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", Hex(apputils::ComputeSha256("abc")));
    EXPECT_EQ(L"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
              Hex(apputils::ComputeSha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")));
}

// Expected values computed outside the program (Python's hashlib) over
// UTF-8(guid) + NUL + UTF-8(identity).
TEST(MakeMachineIdentifier, IsTheFirstHalfOfTheHashOverGuidAndIdentity) {
    const wchar_t guid[] = L"4c6f0b1e-7a2d-4f3e-9b8a-1c2d3e4f5a6b";
    EXPECT_EQ(L"768bb78f04dac24e2adec5e132351224", apputils::MakeMachineIdentifier(guid, L"corvane-motion-studio-9"));
    EXPECT_EQ(L"9ea7b684355a76307dba64e8761c25b4", apputils::MakeMachineIdentifier(guid, L"corvane-studio-9"));
    EXPECT_EQ(L"c3bc11725328a30b4d0c88758cb70448",
              apputils::MakeMachineIdentifier(L"Gr\u00fc\u00dfe-\U0001F600", L"x"));
}

namespace {

// A CryptoAPI without the AES provider type.
class NoAesProvider : public platform::ICrypto {
public:
    DWORD AcquireContext(DWORD, platform::UniqueCryptProvider&) override { return kNoProvider; }
    DWORD CreateHash(HCRYPTPROV, ALG_ID, platform::UniqueCryptHash&) override { return Unexpected(); }
    DWORD HashData(HCRYPTHASH, const BYTE*, DWORD) override { return Unexpected(); }
    DWORD GetHashValue(HCRYPTHASH, BYTE*, DWORD&) override { return Unexpected(); }

    static constexpr DWORD kNoProvider = 0x80090017;  // NTE_PROV_TYPE_NOT_DEF

private:
    static DWORD Unexpected() {
        ADD_FAILURE() << "hashing went on without a provider";
        return ERROR_INVALID_HANDLE;
    }
};

}  // namespace

TEST(MakeMachineIdentifier, IsEmptyWithoutAGuidOrWhenHashingFails) {
    EXPECT_EQ(L"", apputils::MakeMachineIdentifier(L"", L"corvane-motion-studio-9"));

    NoAesProvider crypto;
    const platform::ReplaceServiceForTesting<platform::ICrypto> replaced(crypto);
    try {
        apputils::ComputeSha256("abc");
        ADD_FAILURE() << "no error";
    } catch (const cpsutils::error& error) {
        EXPECT_EQ(L"Acquire crypto context failed (0x80090017)", error.message());
    }
    EXPECT_EQ(L"", apputils::MakeMachineIdentifier(L"4c6f0b1e", L"corvane-motion-studio-9"));
}

// Wine's prefix has a machine GUID, read in the 64-bit view by this 32-bit program.
TEST(ReadMachineGuid, FindsTheGuidOfTheTestPrefix) {
    const std::wstring guid = apputils::ReadMachineGuid();
    EXPECT_EQ(36u, guid.size()) << guid;
}
