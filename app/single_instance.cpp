#include "app/single_instance.h"

#include "platform/clock.h"
#include "platform/named_objects.h"
#include "platform/ui/message_wait.h"
#include "wizard/running_wizard.h"

namespace app {

namespace {

// The elevated copy joins within its first moments; a copy that cannot (the prompt was answered for
// another user, whose objects this one may not open) is not waited for longer than this.
constexpr DWORD kJoinTimeoutMs = 60000;

std::wstring ObjectName(const std::wstring& productName, const wchar_t* what) {
    // Session-local: another user's session runs a wizard of its own.
    return L"Local\\" + libminiinstaller::RunningWizardName(productName) + what;
}

}  // namespace

SingleInstance::SingleInstance(const std::wstring& productName, bool relaunched) {
    DWORD error = 0;
    claim_ = platform::CreateNamedMutex(ObjectName(productName, L" (running)"), error);
    const std::wstring joinedName = ObjectName(productName, L" (joined)");
    if (relaunched) {
        // Joined (or the first copy is gone already): the first copy may end now.
        const platform::UniqueKernelHandle joined = platform::CreateNamedEvent(joinedName, error);
        if (joined) platform::SignalEvent(joined.get());
        return;
    }
    // A mutex made by another copy, or one this copy may not even open (an elevated copy made it),
    // means a wizard runs already.
    first_ = claim_ && error != ERROR_ALREADY_EXISTS;
    if (first_) joined_ = platform::CreateNamedEvent(joinedName, error);
}

void SingleInstance::WaitForElevatedCopy(HANDLE elevatedCopy) const {
    platform::IClock& clock = platform::Service<platform::IClock>();
    const DWORD start = clock.GetTickCount();
    platform::ui::WaitAnsweringSentMessages([&] {
        return platform::IsSignalled(joined_.get()) || platform::IsSignalled(elevatedCopy) || !joined_ ||
               clock.GetTickCount() - start >= kJoinTimeoutMs;
    });
}

}  // namespace app
