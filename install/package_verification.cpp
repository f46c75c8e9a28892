#include "install/package_verification.h"

#include "lib/cpsutils/include/installer_exception.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "platform/file_write.h"
#include "platform/trust.h"

namespace libminiinstaller {

namespace {

[[noreturn]] void Refuse(DWORD code) {
    throw CException(L"Verify package: " + cpsutils::GetSystemErrorText(code));
}

}  // namespace

platform::UniqueFileHandle OpenVerifiedPackage(const std::wstring& path, const std::wstring& publisher) {
    platform::UniqueFileHandle file(
        platform::Service<platform::IFileWrite>().Create(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL));
    if (!file) Refuse(::GetLastError());

    const platform::EmbeddedSignatureCheck check(file.get(), path);
    if (check.Status() != 0) Refuse(static_cast<DWORD>(check.Status()));
    // A valid signature of anyone else is no better than none.
    if (check.LeafSignerName() != publisher) Refuse(static_cast<DWORD>(TRUST_E_SUBJECT_NOT_TRUSTED));
    return file;
}

}  // namespace libminiinstaller
