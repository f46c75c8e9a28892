#include "wizard/elevation.h"

#include "platform/service.h"
#include "platform/shell.h"

#include <windows.h>
#include <shellapi.h>

namespace libminiinstaller {

#if defined(__i386__)
// The request's size on the 32-bit program that ships.
static_assert(sizeof(SHELLEXECUTEINFOW) == 60, "SHELLEXECUTEINFOW of a 32-bit program");
#endif

std::optional<platform::UniqueKernelHandle> StartElevatedCopy(const std::wstring& program,
                                                              const std::wstring& parameters) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    // The process is kept so that this copy can wait, before it ends, until the elevated one has
    // taken over the product's claim (app/single_instance.h).
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    request.hwnd = nullptr;
    request.lpVerb = L"runas";
    request.lpFile = program.c_str();
    request.lpParameters = parameters.c_str();
    request.lpDirectory = nullptr;
    request.nShow = SW_SHOWNORMAL;
    if (!platform::Service<platform::IShell>().ExecuteEx(request)) return std::nullopt;
    return platform::UniqueKernelHandle(request.hProcess);
}

}  // namespace libminiinstaller
