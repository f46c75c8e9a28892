#pragma once
// The tests' Windows version: the version and the WOW64 answer a test sets, or the system's where
// it sets none. Installed with platform::ReplaceServiceForTesting<platform::IOsVersion>.

#include "platform/os_version.h"
#include "platform/service.h"

#include <optional>
#include <string>
#include <utility>

class FakeOsVersion : public platform::IOsVersion {
public:
    // The system's version; `wow64` as the WOW64 answer (true: this 32-bit program runs on 64-bit
    // Windows; empty: the system cannot tell).
    explicit FakeOsVersion(std::optional<bool> wow64) : wow64_(wow64) {}
    // `version` as the version (empty: GetVersion fails), `wow64` as the WOW64 answer.
    FakeOsVersion(std::optional<platform::OsVersion> version, std::optional<bool> wow64)
        : fixed_(true), version_(std::move(version)), wow64_(wow64) {}

    bool GetVersion(platform::OsVersion& version) override {
        if (!fixed_) return platform::RealService<platform::IOsVersion>().GetVersion(version);
        if (!version_) return false;
        version = *version_;
        return true;
    }
    std::optional<bool> IsWow64Process() override { return wow64_; }

private:
    bool fixed_ = false;
    std::optional<platform::OsVersion> version_;
    std::optional<bool> wow64_;
};

// A version with the numbers and service-pack text given, the rest zero.
inline platform::OsVersion MakeOsVersion(DWORD major, DWORD minor, DWORD build, std::wstring servicePack = L"",
                                         WORD servicePackMajor = 0) {
    platform::OsVersion version;
    version.major = major;
    version.minor = minor;
    version.build = build;
    version.servicePackMajor = servicePackMajor;
    version.servicePackText = std::move(servicePack);
    return version;
}
