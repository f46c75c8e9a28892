#include "platform/clock.h"

namespace platform {

namespace {

class CClock : public IClock {
public:
    DWORD GetTickCount() override { return ::GetTickCount(); }
};

}  // namespace

template <>
IClock& RealService<IClock>() {
    static CClock clock;
    return clock;
}

}  // namespace platform
