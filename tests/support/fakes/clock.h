#pragma once
// The tests' tick count: a count that stands still, or whatever the test's function says.
// Installed with platform::ReplaceServiceForTesting<platform::IClock>.

#include "platform/clock.h"

#include <windows.h>

#include <functional>
#include <utility>

class FakeClock : public platform::IClock {
public:
    explicit FakeClock(DWORD ticks) : ticks_([ticks] { return ticks; }) {}
    explicit FakeClock(std::function<DWORD()> ticks) : ticks_(std::move(ticks)) {}
    DWORD GetTickCount() override { return ticks_(); }

private:
    const std::function<DWORD()> ticks_;
};
