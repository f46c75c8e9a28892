#pragma once
// Whether a downloaded body is plainly not what the caller expects: a web page where a package was
// asked for, data that does not start as a compound file, or a compound file whose structure lists
// more than the file holds. Each check fails with CException "Not the expected content".

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>

namespace libminiinstaller {

// What the caller expects the body to be.
enum class ExpectedContent {
    Anything,
    // A compound file (a Windows Installer package): not called a web page (Content-Type text/html),
    // starting with the compound-file signature, and holding every sector its structure lists.
    CompoundFile,
};

// Throws "Not the expected content" when a compound file is expected and the response calls itself
// a web page.
void CheckContentType(HINTERNET request, ExpectedContent expected);

// The body's first bytes, compared with the compound-file signature as soon as enough have come.
class CLeadingBytes {
public:
    // Forgets what came: a new response starts the body over.
    void Reset(ExpectedContent expected);

    // `size` more bytes of the body came; size 0: the body is complete. Throws "Not the expected
    // content" once the start is known to differ (a body shorter than the signature included).
    void Check(const char* data, DWORD size);

private:
    ExpectedContent expected_ = ExpectedContent::Anything;
    std::string lead_;
};

// Whether the file at `path`, `size` bytes long, holds all that its structure lists (always true
// when anything is expected); throws "Not the expected content" when it has no structure of the
// expected kind, "Open file" or "Read file" when it cannot be read.
bool IsWholeFile(const std::wstring& path, std::int64_t size, ExpectedContent expected);

}  // namespace libminiinstaller
