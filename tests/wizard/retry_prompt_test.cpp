// The wizard's retry question: the box it shows (through a scripted message box) and what its
// answers mean to the download.
#include "wizard/retry_prompt.h"

#include "support/fakes/message_box.h"
#include "lib/i18n/catalog.h"

#include "support/wine_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using libminiinstaller::MakeRetryPrompt;
using platform::ReplaceServiceForTesting;

namespace {

class FakeOwner : public libminiinstaller::IRetryPromptOwner {
public:
    std::wstring GetCaption() override { return L"Corvane Studio 9 Setup"; }
    HWND GetSheetWindow() override { return reinterpret_cast<HWND>(0x5150); }
};

class RetryPromptTest : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(OnDriveZ(CORVANE_CATALOG_FILE).c_str(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(bytes));
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }

    RecordingMessageBox boxes_;
    ReplaceServiceForTesting<platform::IMessageBox> boxesGuard_{boxes_};
    FakeOwner owner_;
};

}  // namespace

TEST_F(RetryPromptTest, ShowsTheTranslatedRetryCancelBoxModalToTheOwnersSheetWithItsCaption) {
    boxes_.Answer({IDCANCEL, IDCANCEL});
    const auto ask = MakeRetryPrompt(owner_);
    ask();
    ask();
    const auto shown = boxes_.ShownSoFar();
    ASSERT_EQ(2u, shown.size()) << "one box each time it is asked";
    for (const auto& box : shown) {
        EXPECT_EQ(0u, box.text.find(L"The Corvane installer could not complete the download.\nCheck your Internet"));
        EXPECT_EQ(L"Corvane Studio 9 Setup", box.caption);
        EXPECT_EQ(owner_.GetSheetWindow(), box.owner);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR | MB_RETRYCANCEL), box.style);
        EXPECT_EQ(0, box.language);
    }
}

// Only Retry tries again. A box that could not be shown (its owner window is gone: the box answers 0)
// is no Retry: the download ends as if Cancel had been chosen, instead of retrying against a server
// that is gone for as long as the process lives.
TEST_F(RetryPromptTest, OnlyRetryMeansTryAgain) {
    const struct {
        const char* name;
        int box;
        bool tryAgain;
    } cases[] = {{"Retry", IDRETRY, true}, {"Cancel", IDCANCEL, false}, {"box not shown", 0, false}};
    const auto ask = MakeRetryPrompt(owner_);
    for (const auto& c : cases) {
        boxes_.Answer({c.box});
        EXPECT_EQ(c.tryAgain, ask()) << c.name;
    }
}
