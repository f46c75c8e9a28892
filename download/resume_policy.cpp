#include "download/resume_policy.h"

namespace libminiinstaller {
namespace {

bool IsWeakTag(const std::wstring& tag) { return tag.size() >= 2 && (tag[0] == L'W' || tag[0] == L'w') && tag[1] == L'/'; }

bool IsStrongTag(const std::wstring& tag) { return !tag.empty() && !IsWeakTag(tag); }

// Whether `answer` names the version that `asked` (a strong tag or a date) named. A tag is compared
// with the answer's tag only, a date with its date only: one kind never vouches for the other.
bool SameVersion(const std::wstring& asked, const Validators& answer) {
    if (asked.empty() || IsWeakTag(asked)) return false;
    if (asked[0] == L'"') return answer.entityTag == asked;
    return answer.lastModified == asked;
}

}  // namespace

std::wstring ChooseValidator(const Validators& first) {
    if (IsStrongTag(first.entityTag)) return first.entityTag;
    return first.lastModified;
}

ResumeDecision DecideResume(const ResumeAnswer& answer) {
    if (!answer.askedFrom) {
        // The whole was asked for: only the whole will do.
        if (answer.status != 200) return {ResumeAction::Fail, L"Invalid status code"};
        return {ResumeAction::StartOver, nullptr};
    }
    const bool sameVersion = SameVersion(answer.askedValidator, answer.validators);
    if (answer.status == 206 && sameVersion) {
        // "*" names no total, so it cannot show the part belongs to a resource of the first length.
        const bool continues = answer.range && answer.range->first == *answer.askedFrom &&
                               answer.range->complete == answer.knownTotal;
        if (continues) return {ResumeAction::Append, nullptr};
    }
    // The whole of the very version the file started with: a server that does not answer ranges.
    if (answer.status == 200 && sameVersion) return {ResumeAction::StartOver, nullptr};
    return {ResumeAction::AskForWhole, nullptr};
}

}  // namespace libminiinstaller
