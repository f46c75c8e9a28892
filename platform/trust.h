#pragma once
// The door to Authenticode verification (wintrust, crypt32). Code above reaches it with
// platform::Service<platform::ITrust>() at the moment of the call. Any thread may call it.

#include "platform/service.h"

#include <windows.h>

#include <string>

namespace platform {

// What the verification of a file's embedded signature found.
struct EmbeddedSignature {
    // The result of WinVerifyTrust: 0 when the signature holds.
    LONG status = 0;
    // The subject's display name of the first signer's leaf certificate; empty when there is none.
    std::wstring leafSignerName;
};

class ITrust {
public:
    virtual ~ITrust() = default;

    // WinVerifyTrust(INVALID_HANDLE_VALUE, WINTRUST_ACTION_GENERIC_VERIFY_V2, data) over the embedded
    // signature of `file`, which the caller holds open (`path` is its name): no user interface, no
    // revocation checks, the state kept (WTD_STATEACTION_VERIFY). While the state is open, the
    // signer is read (WTHelperProvDataFromStateData, WTHelperGetProvSignerFromChain(data, 0, FALSE,
    // 0), CertGetNameStringW(leaf, CERT_NAME_SIMPLE_DISPLAY_TYPE)); then the state is closed
    // (WTD_STATEACTION_CLOSE).
    virtual EmbeddedSignature VerifyEmbeddedSignature(HANDLE file, const std::wstring& path) = 0;
};

template <>
ITrust& RealService<ITrust>();

}  // namespace platform
