#pragma once
// What the program tells screen readers about a window beyond what its accessible object says by
// itself: through the system's annotation service (oleacc's IAccPropServices, Windows XP and later),
// which the accessible objects of the standard controls consult before answering. Reached with
// platform::Service<platform::IScreenReaderHints>(); a test replaces it with
// platform::ReplaceServiceForTesting. User-interface thread (COM initialised on it).

#include "platform/service.h"

#include <windows.h>

namespace platform {

class IScreenReaderHints {
public:
    virtual ~IScreenReaderHints() = default;
    // Screen readers pass over `window`, a picture that only decorates: its accessible state reads
    // invisible. The failure of the service (E_NOTIMPL where the system has none).
    virtual HRESULT HideFromScreenReaders(HWND window) = 0;
    // Drops what was said about `window`; called before the window is destroyed, since the service
    // keeps it until then.
    virtual HRESULT Forget(HWND window) = 0;
};

template <>
IScreenReaderHints& RealService<IScreenReaderHints>();

}  // namespace platform
