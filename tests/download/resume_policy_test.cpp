// What a resume does with the answer it got, for every kind of answer (no network).
#include "download/resume_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using libminiinstaller::ContentRange;
using libminiinstaller::DecideResume;
using libminiinstaller::ResumeAction;
using libminiinstaller::ResumeAnswer;

namespace {

constexpr std::int64_t kTotal = 1000003;
constexpr std::int64_t kAt = 500000;
const std::optional<std::int64_t> kWhole;  // no Range was sent
const std::optional<ContentRange> kNoRange;

}  // namespace

TEST(ResumePolicy, AppendsOnlyTheRestOfTheSameFileStartsOverOnTheWholeFailsOtherwise) {
    const struct {
        const char* name;
        ResumeAnswer answer;
        ResumeAction action;
        const wchar_t* reason;
    } cases[] = {
        {"the rest, complete length told", {206, ContentRange{kAt, kTotal}, kAt, kTotal}, ResumeAction::Append, nullptr},
        {"the rest, complete length not told", {206, ContentRange{kAt, -1}, kAt, kTotal}, ResumeAction::Append, nullptr},
        {"a part from elsewhere", {206, ContentRange{0, kTotal}, kAt, kTotal}, ResumeAction::Fail, L"Invalid content range"},
        {"a part of another length", {206, ContentRange{kAt, 2000000}, kAt, kTotal}, ResumeAction::Fail,
         L"Invalid content range"},
        {"a part without a usable range", {206, kNoRange, kAt, kTotal}, ResumeAction::Fail, L"Invalid content range"},
        {"a part nobody asked for", {206, ContentRange{0, kTotal}, kWhole, kTotal}, ResumeAction::Fail,
         L"Invalid status code"},
        {"the whole though the rest was asked for", {200, kNoRange, kAt, kTotal}, ResumeAction::StartOver, nullptr},
        {"the whole, asked for", {200, kNoRange, kWhole, kTotal}, ResumeAction::StartOver, nullptr},
        {"range not satisfiable", {416, kNoRange, kAt, kTotal}, ResumeAction::Fail, L"Invalid status code"},
        {"not found", {404, kNoRange, kWhole, kTotal}, ResumeAction::Fail, L"Invalid status code"},
        {"server error", {500, kNoRange, kAt, kTotal}, ResumeAction::Fail, L"Invalid status code"},
    };
    for (const auto& c : cases) {
        const auto decision = DecideResume(c.answer);
        EXPECT_EQ(c.action, decision.action) << c.name;
        if (c.reason == nullptr) {
            EXPECT_EQ(nullptr, decision.reason) << c.name;
        } else {
            ASSERT_NE(nullptr, decision.reason) << c.name;
            EXPECT_EQ(std::wstring(c.reason), decision.reason) << c.name;
        }
    }
}
