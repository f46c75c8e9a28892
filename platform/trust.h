#pragma once
// The door to Authenticode verification (wintrust, crypt32).

#include <windows.h>

#include <string>

namespace platform {

// WinVerifyTrust(INVALID_HANDLE_VALUE, WINTRUST_ACTION_GENERIC_VERIFY_V2, data) over the embedded
// signature of a file that the caller holds open: no user interface, no revocation checks, the
// verification state kept. While the object lives the signer can be read; its destructor closes
// the state (WTD_STATEACTION_CLOSE).
class EmbeddedSignatureCheck {
public:
    EmbeddedSignatureCheck(HANDLE file, const std::wstring& path);
    ~EmbeddedSignatureCheck();
    EmbeddedSignatureCheck(const EmbeddedSignatureCheck&) = delete;
    EmbeddedSignatureCheck& operator=(const EmbeddedSignatureCheck&) = delete;

    // The result of WinVerifyTrust: 0 when the signature holds.
    LONG Status() const { return status_; }

    // The subject's display name (CertGetNameStringW, CERT_NAME_SIMPLE_DISPLAY_TYPE) of the leaf
    // certificate of the first signer (WTHelperProvDataFromStateData, WTHelperGetProvSignerFromChain);
    // empty when the state holds no signer.
    std::wstring LeafSignerName() const;

private:
    HANDLE file_;
    std::wstring path_;
    HANDLE state_ = nullptr;
    LONG status_;
};

}  // namespace platform
