#include "install/package_verification.h"

#include "lib/cpsutils/include/system_error_text.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/trust.h"

namespace libminiinstaller {

namespace {

[[noreturn]] void Refuse(DWORD code) {
    throw CException(L"Verify package: " + cpsutils::GetSystemErrorText(code), code);
}

}  // namespace

platform::UniqueFileHandle OpenVerifiedPackage(const std::wstring& path, const std::wstring& publisher) {
    platform::UniqueFileHandle file(
        platform::Service<platform::IFileWrite>().Create(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL));
    if (!file) Refuse(::GetLastError());

    const platform::EmbeddedSignature signature =
        platform::Service<platform::ITrust>().VerifyEmbeddedSignature(file.get(), path);
    if (signature.status != 0) Refuse(static_cast<DWORD>(signature.status));
    // A valid signature of anyone else is no better than none, and a name that merely contains the
    // publisher's is someone else's.
    if (signature.leafSignerName != publisher) Refuse(static_cast<DWORD>(TRUST_E_SUBJECT_NOT_TRUSTED));
    return file;
}

}  // namespace libminiinstaller
