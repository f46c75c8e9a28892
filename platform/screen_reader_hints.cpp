#include "platform/screen_reader_hints.h"

#include "platform/com_ptr.h"

// The property ids and the service's class id are defined here, not taken from oleacc's import
// library: the program links no DLL that is not loaded at run time.
#include <initguid.h>
#include <oleacc.h>

namespace platform {

namespace {

// The annotation service for one call; null where the system has none. Made per call, like every
// COM object of this layer: nothing outlives the apartment it belongs to.
ComPtr<IAccPropServices> OpenAnnotations() {
    return CreateInProcess<IAccPropServices>(CLSID_AccPropServices, IID_IAccPropServices);
}

class AnnotationService : public IScreenReaderHints {
public:
    HRESULT HideFromScreenReaders(HWND window) override {
        const ComPtr<IAccPropServices> annotations = OpenAnnotations();
        if (!annotations) return E_NOTIMPL;
        VARIANT state{};
        state.vt = VT_I4;
        state.lVal = STATE_SYSTEM_INVISIBLE;
        return annotations->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_STATE,
                                        state);
    }

    HRESULT Forget(HWND window) override {
        const ComPtr<IAccPropServices> annotations = OpenAnnotations();
        if (!annotations) return E_NOTIMPL;
        MSAAPROPID state = PROPID_ACC_STATE;
        return annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &state, 1);
    }
};

}  // namespace

template <>
IScreenReaderHints& RealService<IScreenReaderHints>() {
    static AnnotationService service;
    return service;
}

}  // namespace platform
