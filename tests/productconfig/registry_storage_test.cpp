#include "lib/productconfig/registry_storage.h"

#include "lib/productconfig/registry_reading.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>

using corvaneutils::storage::CRegistryKeyValueStorage;

namespace {

class RegistryStorageTest : public ::testing::Test {
protected:
    testing_support::ScratchKey scratch_{HKEY_CURRENT_USER, L"RegistryStorage"};
    CRegistryKeyValueStorage storage_{scratch_.Path(), HKEY_CURRENT_USER};
};

TEST_F(RegistryStorageTest, NumbersAndBooleansFollowTheReadingRules) {
    scratch_.SetDword(L"", L"allOnes", 0xFFFFFFFF);
    scratch_.SetDword(L"", L"seven", 7);
    scratch_.SetText(L"", L"hex", L"0x1F");
    scratch_.SetText(L"", L"hash", L"#10");
    scratch_.SetText(L"", L"letters", L"abc");
    scratch_.SetText(L"", L"minusOne", L"-1");
    scratch_.SetText(L"", L"zero", L"0");
    scratch_.SetText(L"", L"two", L"2");
    scratch_.SetRaw(L"", L"binary", REG_BINARY, "\x01\x00\x00\x00", 4);

    EXPECT_EQ(std::nullopt, storage_.GetDword(L"allOnes"));  // same as missing
    EXPECT_EQ(std::nullopt, storage_.GetDword(L"missing"));
    EXPECT_EQ(std::nullopt, storage_.GetDword(L"binary"));
    EXPECT_EQ(std::nullopt, storage_.GetDword(L"minusOne"));
    EXPECT_EQ(std::optional<std::uint32_t>(7), storage_.GetDword(L"seven"));
    EXPECT_EQ(std::optional<std::uint32_t>(31), storage_.GetDword(L"hex"));
    EXPECT_EQ(std::optional<std::uint32_t>(16), storage_.GetDword(L"hash"));
    EXPECT_EQ(std::optional<std::uint32_t>(0), storage_.GetDword(L"letters"));

    EXPECT_EQ(std::optional<bool>(false), storage_.GetBool(L"zero"));
    EXPECT_EQ(std::optional<bool>(true), storage_.GetBool(L"two"));
    EXPECT_EQ(std::nullopt, storage_.GetBool(L"missing"));

    EXPECT_TRUE(storage_.IsDwordEqual(L"seven", 7));
    EXPECT_FALSE(storage_.IsDwordEqual(L"seven", 0));
    EXPECT_TRUE(storage_.IsDwordEqual(L"missing", 0));
    EXPECT_FALSE(storage_.IsDwordEqual(L"missing", 1));
    EXPECT_TRUE(storage_.IsDwordEqual(L"allOnes", 0));  // reads as absent
}

TEST_F(RegistryStorageTest, StringsFollowTheReadingRules) {
    scratch_.SetDword(L"", L"answer", 42);
    scratch_.SetDword(L"", L"zero", 0);
    scratch_.SetText(L"", L"empty", L"");
    scratch_.SetText(L"", L"text", L"Gr\u00fc\u00dfe");
    scratch_.SetRaw(L"", L"binary", REG_BINARY, "a\0b\0\0\0", 6);

    EXPECT_EQ(std::optional<std::wstring>(L"2a"), storage_.GetString(L"answer"));
    EXPECT_EQ(std::optional<std::wstring>(L"0"), storage_.GetString(L"zero"));
    EXPECT_EQ(std::nullopt, storage_.GetString(L"empty"));
    EXPECT_EQ(std::nullopt, storage_.GetString(L"binary"));
    EXPECT_EQ(std::nullopt, storage_.GetString(L"missing"));
    EXPECT_EQ(std::optional<std::string>("Gr\xc3\xbc\xc3\x9f" "e"), storage_.GetNarrowString(L"text"));
    EXPECT_EQ(std::nullopt, storage_.GetNarrowString(L"empty"));
}

TEST_F(RegistryStorageTest, ReadsFromAMissingKeyAreAbsent) {
    CRegistryKeyValueStorage missing(scratch_.Path() + L"\\Nowhere", HKEY_CURRENT_USER);
    EXPECT_EQ(std::nullopt, missing.GetDword(L"x"));
    EXPECT_EQ(std::nullopt, missing.GetString(L"x"));
    EXPECT_EQ(std::nullopt, missing.GetBool(L"x"));
    // Reading does not create the key.
    platform::UniqueRegKey key;
    EXPECT_NE(ERROR_SUCCESS,
              testing_support::RealRegistry().OpenKey(HKEY_CURRENT_USER, missing.KeyPath(), KEY_READ, key));
}

TEST_F(RegistryStorageTest, WritesStoreTheDocumentedTypesAndCreateMissingKeys) {
    CRegistryKeyValueStorage deep(scratch_.Path() + L"\\A\\B", HKEY_CURRENT_USER);
    deep.SetString(L"text", L"hello");
    deep.SetNarrowString(L"narrow", "\xef\xbb\xbf\xd0\xaf");  // BOM, then a Cyrillic letter
    deep.SetDword(L"number", 0x12345678);
    deep.SetBool(L"on", true);
    deep.SetBool(L"off", false);
    deep.SetString(L"", L"default value");

    platform::UniqueRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, testing_support::RealRegistry().OpenKey(HKEY_CURRENT_USER, deep.KeyPath(), KEY_READ, key));
    struct Expected {
        const wchar_t* name;
        DWORD type;
        DWORD size;
    } const expected[] = {
        {L"text", REG_SZ, 12},  // five characters and one terminating zero
        {L"narrow", REG_SZ, 4},
        {L"number", REG_DWORD, 4},
        {L"on", REG_DWORD, 4},
        {L"off", REG_DWORD, 4},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.name)));
        DWORD type = 0;
        DWORD size = 0;
        ASSERT_EQ(ERROR_SUCCESS, testing_support::RealRegistry().QueryValue(key.get(), row.name, type, nullptr, size));
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(row.size, size);
    }
    EXPECT_EQ(std::optional<std::wstring>(L"hello"), deep.GetString(L"text"));
    EXPECT_EQ(std::optional<std::wstring>(L"\u042f"), deep.GetString(L"narrow"));
    EXPECT_EQ(std::optional<std::uint32_t>(0x12345678), deep.GetDword(L"number"));
    EXPECT_EQ(std::optional<bool>(true), deep.GetBool(L"on"));
    EXPECT_EQ(std::optional<bool>(false), deep.GetBool(L"off"));
    EXPECT_EQ(std::optional<std::wstring>(L"default value"), deep.GetString(L""));

    deep.DeleteValue(L"text");
    EXPECT_EQ(std::nullopt, deep.GetString(L"text"));
    deep.DeleteValue(L"never there");  // silent
}

TEST_F(RegistryStorageTest, SubStorageExtendsThePathAndKeepsTheRoot) {
    const auto sub = storage_.OpenSubStorage(L"Sub");
    // A registry storage opens registry storages (the program has no run-time type information to
    // ask); what reads through it below shows that it is one.
    const auto* concrete = static_cast<const CRegistryKeyValueStorage*>(sub.get());
    EXPECT_EQ(scratch_.Path() + L"\\Sub", concrete->KeyPath());
    EXPECT_EQ(HKEY_CURRENT_USER, concrete->Root());

    scratch_.SetText(L"Sub", L"inner", L"below");
    EXPECT_EQ(std::optional<std::wstring>(L"below"), sub->GetString(L"inner"));
    EXPECT_EQ(std::nullopt, storage_.GetString(L"inner"));
}

}  // namespace
