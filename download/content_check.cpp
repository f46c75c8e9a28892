#include "download/content_check.h"

#include "download/compound_file_check.h"
#include "download/http_headers.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/service.h"
#include "platform/unique_handle.h"

#include <algorithm>

namespace libminiinstaller {
namespace {

platform::IFileWrite& Files() { return platform::Service<platform::IFileWrite>(); }

[[noreturn]] void FailNotExpected() { throw CException(L"Not the expected content"); }

}  // namespace

void CheckContentType(HINTERNET request, ExpectedContent expected) {
    std::wstring type;
    if (expected == ExpectedContent::CompoundFile && QueryHeaderText(request, HTTP_QUERY_CONTENT_TYPE, type) &&
        StartsWithNoCase(type, L"text/html")) {
        FailNotExpected();
    }
}

void CLeadingBytes::Reset(ExpectedContent expected) {
    expected_ = expected;
    lead_.clear();
}

void CLeadingBytes::Check(const char* data, DWORD size) {
    if (expected_ != ExpectedContent::CompoundFile || lead_.size() >= kCompoundFileSignature.size()) return;
    if (size != 0) lead_.append(data, std::min<size_t>(size, kCompoundFileSignature.size() - lead_.size()));
    // A body shorter than the expected start (size 0: the data is complete) cannot be what is expected.
    if ((lead_.size() == kCompoundFileSignature.size() || size == 0) && lead_ != kCompoundFileSignature) {
        FailNotExpected();
    }
}

bool IsWholeFile(const std::wstring& path, std::int64_t size, ExpectedContent expected) {
    if (expected != ExpectedContent::CompoundFile) return true;
    const platform::UniqueFileHandle file(
        Files().Create(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!file) throw CException(L"Open file", ::GetLastError());
    const auto read = [&file](std::uint64_t offset, void* buffer, std::size_t count) {
        DWORD done = 0;
        if (!Files().ReadAt(file.get(), offset, buffer, static_cast<DWORD>(count), &done)) {
            throw CException(L"Read file", ::GetLastError());
        }
        if (done != count) throw CException(L"Read file");
    };
    switch (ExamineCompoundFile(static_cast<std::uint64_t>(size), read)) {
    case CompoundFileShape::Whole:
        return true;
    case CompoundFileShape::Cut:
        return false;
    case CompoundFileShape::Malformed:
        break;
    }
    FailNotExpected();
}

}  // namespace libminiinstaller
