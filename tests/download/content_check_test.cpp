// The check of a body's first bytes against the compound-file signature, fed the way reads bring
// them: in pieces of any size, the end told by an empty piece.
#include "download/content_check.h"

#include "download/compound_file_check.h"
#include "platform/installer_exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using libminiinstaller::CException;
using libminiinstaller::CLeadingBytes;
using libminiinstaller::ExpectedContent;
using libminiinstaller::kCompoundFileSignature;

namespace {

// Feeds `pieces` in order, then the end when `complete`; true when nothing was refused.
bool Accepts(ExpectedContent expected, const std::vector<std::string>& pieces, bool complete) {
    CLeadingBytes lead;
    lead.Reset(expected);
    try {
        for (const auto& piece : pieces) lead.Check(piece.data(), static_cast<DWORD>(piece.size()));
        if (complete) lead.Check(nullptr, 0);
    } catch (const CException& e) {
        EXPECT_EQ(L"Not the expected content", e.message());
        return false;
    }
    return true;
}

}  // namespace

TEST(LeadingBytes, CompoundFileStartIsCheckedAcrossPiecesAndAtTheEnd) {
    const std::string sig = kCompoundFileSignature;
    const std::string page = "<!DOCTYPE html><html>";
    const struct {
        const char* name;
        ExpectedContent expected;
        std::vector<std::string> pieces;
        bool complete;
        bool accepted;
    } cases[] = {
        {"signature in one piece", ExpectedContent::CompoundFile, {sig + "rest"}, true, true},
        {"signature split byte by byte", ExpectedContent::CompoundFile,
         {sig.substr(0, 1), sig.substr(1, 3), sig.substr(4) + "rest"}, true, true},
        {"web page", ExpectedContent::CompoundFile, {page}, false, false},
        {"wrong byte in the second piece", ExpectedContent::CompoundFile, {sig.substr(0, 4), "XXXX"}, false, false},
        {"start of the signature, more to come", ExpectedContent::CompoundFile, {sig.substr(0, 5)}, false, true},
        {"body shorter than the signature", ExpectedContent::CompoundFile, {sig.substr(0, 5)}, true, false},
        {"empty body", ExpectedContent::CompoundFile, {}, true, false},
        {"anything: a web page", ExpectedContent::Anything, {page}, true, true},
        {"anything: empty", ExpectedContent::Anything, {}, true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.accepted, Accepts(c.expected, c.pieces, c.complete)) << c.name;
}

// A new response starts the body over: what came before it does not count.
TEST(LeadingBytes, ResetForgetsTheEarlierBody) {
    CLeadingBytes lead;
    lead.Reset(ExpectedContent::CompoundFile);
    lead.Check("<htm", 4);
    lead.Reset(ExpectedContent::CompoundFile);
    EXPECT_NO_THROW(lead.Check(kCompoundFileSignature.data(), static_cast<DWORD>(kCompoundFileSignature.size())));
}
