#pragma once
// What to do with the answer to a request that resumes a download: append it to the file, start the
// file over with it, drop the file and ask once for the whole without a range, or count the request
// as failed. A pure function of the answer, so that every case can be tried without a server.
//
// A part is appended only where it provably continues the same bytes: its validator is the one
// If-Range named and its Content-Range starts where the file ends, with the first answer's total.
// A cache that ignores If-Range would otherwise splice a newer file's rest onto an older start.

#include <cstdint>
#include <optional>
#include <string>

namespace libminiinstaller {

// The bytes a "Content-Range: bytes first-last/complete" header says its part holds.
struct ContentRange {
    std::int64_t first = 0;
    std::int64_t complete = -1;  // the whole resource's length; -1: "*", not told
};

// The version of a resource as an answer names it.
struct Validators {
    std::wstring entityTag;     // the ETag as sent ("" when none); a weak one starts with W/
    std::wstring lastModified;  // the Last-Modified date as sent ("" when none)
};

// What If-Range sends to ask for the rest of the resource `first` named: its strong entity tag, else
// its date; empty when it has neither (a weak tag is no proof of the same bytes).
std::wstring ChooseValidator(const Validators& first);

struct ResumeAnswer {
    long status = 0;
    // The answer's Content-Range; empty when it has none or it is not of the expected form.
    std::optional<ContentRange> range;
    // Where the request asked the rest to start (a "Range" was sent); empty: the whole was asked for.
    std::optional<std::int64_t> askedFrom;
    // What the request's If-Range named (ChooseValidator of the first answer); set with askedFrom.
    std::wstring askedValidator;
    // The answer's own validators.
    Validators validators;
    // The resource's length as the first answer announced it.
    std::int64_t knownTotal = 0;
};

enum class ResumeAction {
    Append,        // the rest of the same file, from where the file ends
    StartOver,     // the whole of the same file: the server ignores ranges (or the whole was asked for)
    AskForWhole,   // nothing provably of the same file: drop the file, ask once for the whole, no range
    Fail,          // the whole was asked for and did not come (`reason` names the step)
};

struct ResumeDecision {
    ResumeAction action = ResumeAction::Fail;
    const wchar_t* reason = nullptr;  // set for Fail only
};

ResumeDecision DecideResume(const ResumeAnswer& answer);

}  // namespace libminiinstaller
