#include "platform/trust.h"

#include "platform/system_module.h"

#include <wincrypt.h>
#include <softpub.h>
#include <wintrust.h>

#include <vector>

namespace platform {

namespace {

// The functions of the system folder's wintrust.dll and crypt32.dll that the check uses, loaded on
// the first check.
struct TrustLibraries {
    const SystemModule wintrust{L"wintrust.dll"};
    const SystemModule crypt32{L"crypt32.dll"};
    const SystemFunction<decltype(&::WinVerifyTrust)> winVerifyTrust{wintrust, "WinVerifyTrust"};
    const SystemFunction<decltype(&::WTHelperProvDataFromStateData)> providerDataFromStateData{
        wintrust, "WTHelperProvDataFromStateData"};
    const SystemFunction<decltype(&::WTHelperGetProvSignerFromChain)> providerSignerFromChain{
        wintrust, "WTHelperGetProvSignerFromChain"};
    const SystemFunction<decltype(&::CertGetNameStringW)> certGetNameString{crypt32, "CertGetNameStringW"};
};

const TrustLibraries& Libraries() {
    static const TrustLibraries libraries;
    return libraries;
}

LONG RunVerifyTrust(HANDLE file, const std::wstring& path, DWORD stateAction, HANDLE* state) {
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = path.c_str();
    fileInfo.hFile = file;

    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = stateAction;
    data.hWVTStateData = *state;
    data.dwProvFlags = WTD_REVOCATION_CHECK_NONE;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = Libraries().winVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    *state = data.hWVTStateData;
    return status;
}

std::wstring LeafSignerName(HANDLE state) {
    CRYPT_PROVIDER_DATA* provider = Libraries().providerDataFromStateData(state);
    if (!provider) return {};
    CRYPT_PROVIDER_SGNR* signer = Libraries().providerSignerFromChain(provider, 0, FALSE, 0);
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert) return {};
    PCCERT_CONTEXT leaf = signer->pasCertChain[0].pCert;
    const DWORD length = Libraries().certGetNameString(leaf, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (length <= 1) return {};
    std::vector<wchar_t> name(length);
    Libraries().certGetNameString(leaf, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    return std::wstring(name.data());
}

// Closes the verification state kept by WTD_STATEACTION_VERIFY, on every path.
class VerificationState {
public:
    VerificationState(HANDLE file, const std::wstring& path) : file_(file), path_(path) {}
    ~VerificationState() {
        if (state_) RunVerifyTrust(file_, path_, WTD_STATEACTION_CLOSE, &state_);
    }
    VerificationState(const VerificationState&) = delete;
    VerificationState& operator=(const VerificationState&) = delete;

    LONG Verify() { return RunVerifyTrust(file_, path_, WTD_STATEACTION_VERIFY, &state_); }
    HANDLE get() const { return state_; }

private:
    HANDLE file_;
    const std::wstring& path_;
    HANDLE state_ = nullptr;
};

class CTrust : public ITrust {
public:
    EmbeddedSignature VerifyEmbeddedSignature(HANDLE file, const std::wstring& path) override {
        VerificationState state(file, path);
        EmbeddedSignature result;
        result.status = state.Verify();
        if (state.get()) result.leafSignerName = LeafSignerName(state.get());
        return result;
    }
};

}  // namespace

template <>
ITrust& RealService<ITrust>() {
    static CTrust trust;
    return trust;
}

}  // namespace platform
