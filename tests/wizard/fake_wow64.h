#pragma once
// An OS-version service that answers the WOW64 question as a test configures it (true: this 32-bit
// program runs on 64-bit Windows); the version as the system says. Installed with
// platform::ReplaceServiceForTesting<platform::IOsVersion>.

#include "platform/os_version.h"
#include "platform/service.h"

#include <optional>

class FakeWow64 : public platform::IOsVersion {
public:
    explicit FakeWow64(bool wow64) : wow64_(wow64) {}
    bool GetVersion(platform::OsVersion& version) override {
        return platform::RealService<platform::IOsVersion>().GetVersion(version);
    }
    std::optional<bool> IsWow64Process() override { return wow64_; }

private:
    bool wow64_;
};
