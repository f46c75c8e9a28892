// What a resume does with the answer it got, for every kind of answer (no network).
#include "download/resume_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using libminiinstaller::ChooseValidator;
using libminiinstaller::ContentRange;
using libminiinstaller::DecideResume;
using libminiinstaller::ResumeAction;
using libminiinstaller::ResumeAnswer;
using libminiinstaller::Validators;

namespace {

constexpr std::int64_t kTotal = 1000003;
constexpr std::int64_t kAt = 500000;
const std::wstring kTag = L"\"A\"";
const std::wstring kDate = L"Tue, 15 Dec 2026 10:00:00 GMT";
const Validators kSameVersion{kTag, kDate};

// An answer to "Range: bytes=kAt-" with "If-Range: <asked>".
ResumeAnswer ToRange(long status, std::optional<ContentRange> range, Validators validators,
                     const std::wstring& asked = kTag) {
    ResumeAnswer answer;
    answer.status = status;
    answer.range = range;
    answer.askedFrom = kAt;
    answer.askedValidator = asked;
    answer.validators = std::move(validators);
    answer.knownTotal = kTotal;
    return answer;
}

// An answer to a request for the whole, without Range.
ResumeAnswer ToWhole(long status) {
    ResumeAnswer answer;
    answer.status = status;
    answer.knownTotal = kTotal;
    return answer;
}

const ContentRange kRest{kAt, kTotal};

}  // namespace

TEST(ResumePolicy, AppendsOnlyTheRestOfTheSameVersionAndAsksForTheWholeOtherwise) {
    const struct {
        const char* name;
        ResumeAnswer answer;
        ResumeAction action;
    } cases[] = {
        {"the rest, same tag", ToRange(206, kRest, kSameVersion), ResumeAction::Append},
        {"the rest, same date where the date was asked", ToRange(206, kRest, {L"", kDate}, kDate), ResumeAction::Append},
        {"the rest, same date and a weak tag", ToRange(206, kRest, {L"W/\"A\"", kDate}, kDate), ResumeAction::Append},
        // A cache that ignores If-Range: a newer file's rest, of the same length.
        {"another tag", ToRange(206, kRest, {L"\"B\"", kDate}), ResumeAction::AskForWhole},
        {"no tag", ToRange(206, kRest, {L"", kDate}), ResumeAction::AskForWhole},
        {"the weak form of the tag", ToRange(206, kRest, {L"W/\"A\"", kDate}), ResumeAction::AskForWhole},
        {"another date", ToRange(206, kRest, {L"", L"Wed, 16 Dec 2026 10:00:00 GMT"}, kDate),
         ResumeAction::AskForWhole},
        {"the same date where the tag was asked", ToRange(206, kRest, {L"", kDate}, kTag), ResumeAction::AskForWhole},
        {"a weak tag asked for", ToRange(206, kRest, {L"W/\"A\"", kDate}, L"W/\"A\""), ResumeAction::AskForWhole},
        {"a part from elsewhere", ToRange(206, ContentRange{0, kTotal}, kSameVersion), ResumeAction::AskForWhole},
        {"a part of another total", ToRange(206, ContentRange{kAt, 2000000}, kSameVersion), ResumeAction::AskForWhole},
        {"a part whose total is not told", ToRange(206, ContentRange{kAt, -1}, kSameVersion),
         ResumeAction::AskForWhole},
        {"a part without a usable range", ToRange(206, std::nullopt, kSameVersion), ResumeAction::AskForWhole},
        {"the whole of the same version (ranges ignored)", ToRange(200, std::nullopt, kSameVersion),
         ResumeAction::StartOver},
        {"the whole of another version", ToRange(200, std::nullopt, {L"\"B\"", kDate}), ResumeAction::AskForWhole},
        {"the whole without a validator", ToRange(200, std::nullopt, {}), ResumeAction::AskForWhole},
        {"range not satisfiable", ToRange(416, std::nullopt, kSameVersion), ResumeAction::AskForWhole},
        {"server busy", ToRange(503, std::nullopt, kSameVersion), ResumeAction::AskForWhole},
        {"not found", ToRange(404, std::nullopt, {}), ResumeAction::AskForWhole},
    };
    for (const auto& c : cases) {
        const auto decision = DecideResume(c.answer);
        EXPECT_EQ(c.action, decision.action) << c.name;
        EXPECT_EQ(nullptr, decision.reason) << c.name;
    }
}

TEST(ResumePolicy, TheWholeAskedForIsTakenAndNothingElse) {
    EXPECT_EQ(ResumeAction::StartOver, DecideResume(ToWhole(200)).action);
    ResumeAnswer unasked = ToWhole(206);
    unasked.range = kRest;
    for (const ResumeAnswer& answer : {unasked, ToWhole(416), ToWhole(404), ToWhole(503)}) {
        const auto decision = DecideResume(answer);
        EXPECT_EQ(ResumeAction::Fail, decision.action) << answer.status;
        ASSERT_NE(nullptr, decision.reason) << answer.status;
        EXPECT_EQ(std::wstring(L"Invalid status code"), decision.reason) << answer.status;
    }
}

TEST(ResumePolicy, TheValidatorIsTheStrongTagElseTheDateNeverAWeakTag) {
    const struct {
        Validators first;
        const wchar_t* chosen;
    } cases[] = {
        {{kTag, kDate}, L"\"A\""},
        {{L"", kDate}, kDate.c_str()},
        {{L"W/\"A\"", kDate}, kDate.c_str()},
        {{L"w/\"A\"", kDate}, kDate.c_str()},
        {{L"W/\"A\"", L""}, L""},
        {{L"", L""}, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::wstring(c.chosen), ChooseValidator(c.first))
            << std::string(c.first.entityTag.begin(), c.first.entityTag.end());
    }
}
