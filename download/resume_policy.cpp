#include "download/resume_policy.h"

namespace libminiinstaller {

ResumeDecision DecideResume(const ResumeAnswer& answer) {
    if (answer.status == 206 && answer.askedFrom) {
        // A part is only taken where it continues the file exactly, and only from the same resource.
        const bool continues = answer.range && answer.range->first == *answer.askedFrom &&
                               (answer.range->complete < 0 || answer.range->complete == answer.knownTotal);
        if (!continues) return {ResumeAction::Fail, L"Invalid content range"};
        return {ResumeAction::Append, nullptr};
    }
    if (answer.status != 200) return {ResumeAction::Fail, L"Invalid status code"};
    return {ResumeAction::StartOver, nullptr};
}

}  // namespace libminiinstaller
