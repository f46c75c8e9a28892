#pragma once
// What to do with the answer to a request that resumes a download: append it to the file, start the
// file over with it, or count the resume as failed. A pure function of the answer, so that every
// case can be tried without a server.

#include <cstdint>
#include <optional>

namespace libminiinstaller {

// The bytes a "Content-Range: bytes first-last/complete" header says its part holds.
struct ContentRange {
    std::int64_t first = 0;
    std::int64_t complete = -1;  // the whole resource's length; -1: "*", not told
};

struct ResumeAnswer {
    long status = 0;
    // The answer's Content-Range; empty when it has none or it is not of the expected form.
    std::optional<ContentRange> range;
    // Where the request asked the rest to start (a "Range" was sent); empty: the whole was asked for.
    std::optional<std::int64_t> askedFrom;
    // The resource's length as the first answer announced it.
    std::int64_t knownTotal = 0;
};

enum class ResumeAction {
    Append,     // the rest of the same file, from where the file ends
    StartOver,  // the whole file (the server ignores ranges, or the file changed)
    Fail,       // neither: the resume failed (`reason` names the step)
};

struct ResumeDecision {
    ResumeAction action = ResumeAction::Fail;
    const wchar_t* reason = nullptr;  // set for Fail only
};

ResumeDecision DecideResume(const ResumeAnswer& answer);

}  // namespace libminiinstaller
