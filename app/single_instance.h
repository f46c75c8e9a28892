#pragma once
// One wizard per product in the user's session. The first copy claims the product with a named
// mutex; a later start finds it claimed and ends. The elevated copy that a first copy starts is no
// later start: it joins the claim, and tells the first copy so, which waits for that before it
// ends, so that the claim never lapses between the two.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace app {

class SingleInstance {
public:
    // Claims `productName` (the full name with the version). `relaunched`: this is the elevated
    // copy, which joins the claim of the copy that started it.
    SingleInstance(const std::wstring& productName, bool relaunched);

    // False when another copy runs the wizard of this product already: this one should end.
    bool IsFirst() const { return first_; }

    // After this copy handed its run to `elevatedCopy` (a process handle, or null when the shell
    // gave none): returns once that copy has joined the claim, has ended, or a minute has passed.
    // Answers messages sent to this thread meanwhile.
    void WaitForElevatedCopy(HANDLE elevatedCopy) const;

private:
    platform::UniqueKernelHandle claim_;
    platform::UniqueKernelHandle joined_;
    bool first_ = true;
};

}  // namespace app
