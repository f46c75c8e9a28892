#pragma once
// Four-part product versions and their text forms ("9.7.0.23", "9.7").

#include "platform/number_text.h"

#include <cstdint>
#include <string>

namespace productconfig {

struct MajorMinorVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
};

struct VersionNumber {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;
    std::int32_t revision = 0;

    MajorMinorVersion MajorMinor() const { return {major, minor}; }
};

inline bool operator==(const VersionNumber& a, const VersionNumber& b) {
    return a.major == b.major && a.minor == b.minor && a.build == b.build && a.revision == b.revision;
}
inline bool operator==(const MajorMinorVersion& a, const MajorMinorVersion& b) {
    return a.major == b.major && a.minor == b.minor;
}

inline std::wstring ToWString(const MajorMinorVersion& version) {
    return platform::DecimalText(version.major) + L"." + platform::DecimalText(version.minor);
}
inline std::wstring ToWString(const VersionNumber& version) {
    return platform::DecimalText(version.major) + L"." + platform::DecimalText(version.minor) + L"." +
           platform::DecimalText(version.build) + L"." + platform::DecimalText(version.revision);
}

}  // namespace productconfig
