#include "lib/productconfig/powerpoint_probe.h"

#include "lib/productconfig/registry_reading.h"
#include "platform/file_system.h"
#include "platform/number_text.h"
#include "platform/registry.h"
#include "platform/service.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

namespace productconfig {
namespace {

// Key names cannot be longer than this; a buffer that grows beyond it means the registry misbehaves.
constexpr DWORD kLargestNameBuffer = 32768;
constexpr DWORD kFirstNameBuffer = 4096;
constexpr wchar_t kOfficeKey[] = L"SOFTWARE\\Microsoft\\Office\\";

// Without a view flag a 32-bit process reads the 32-bit view.
REGSAM OfficeAccess(bool view64) { return view64 ? KEY_READ | KEY_WOW64_64KEY : KEY_READ; }

// The subkey's name at `index`; false when the enumeration ends (or fails).
bool EnumSubkeyName(HKEY key, DWORD index, std::vector<wchar_t>& buffer, std::wstring& name) {
    for (;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG result = platform::Service<platform::IRegistry>().EnumKey(key, index, buffer.data(), length);
        if (result == ERROR_SUCCESS) {
            name.assign(buffer.data(), std::min<std::size_t>(length, buffer.size()));
            return true;
        }
        if (result != ERROR_MORE_DATA || buffer.size() >= kLargestNameBuffer) return false;
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::wstring OfficeVersionKeyName(const std::wstring& subkeyName, int minimumMajor) {
    // The first run of digits followed by ".0" (what the pattern "(\\d+)\\.0" finds first). Scanned
    // by hand: a regular expression would bring the whole of the C++ locale machinery into the
    // program, several hundred kilobytes.
    const auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    std::wstring digits;
    for (size_t start = 0; start < subkeyName.size() && digits.empty();) {
        if (!isDigit(subkeyName[start])) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < subkeyName.size() && isDigit(subkeyName[end])) ++end;
        if (subkeyName.compare(end, 2, L".0") == 0) digits = subkeyName.substr(start, end - start);
        start = end;
    }
    if (digits.empty()) return std::wstring();
    // Clamped rather than thrown on overflow: an absurd number simply names no key.
    const long number = std::wcstol(digits.c_str(), nullptr, 10);
    if (number < minimumMajor) return std::wstring();
    return platform::DecimalText(number) + L".0";
}

std::wstring FindPowerPoint(int minimumMajor, bool view64) {
    platform::UniqueRegKey office;
    if (platform::Service<platform::IRegistry>().OpenKey(HKEY_LOCAL_MACHINE, kOfficeKey, OfficeAccess(view64),
                                                         office) != ERROR_SUCCESS)
        return std::wstring();
    std::vector<wchar_t> buffer(kFirstNameBuffer);
    std::wstring subkey;
    for (DWORD index = 0; EnumSubkeyName(office.get(), index, buffer, subkey); ++index) {
        const std::wstring versionKey = OfficeVersionKeyName(subkey, minimumMajor);
        if (versionKey.empty()) continue;
        std::wstring path = GetPowerPointPath(versionKey, view64);
        if (!path.empty()) return path;
    }
    return std::wstring();
}

std::wstring GetPowerPointPath(const std::wstring& versionKeyName, bool view64) {
    platform::UniqueRegKey installRoot;
    if (platform::Service<platform::IRegistry>().OpenKey(HKEY_LOCAL_MACHINE,
                                                         kOfficeKey + versionKeyName + L"\\PowerPoint\\InstallRoot",
                                                         OfficeAccess(view64), installRoot) != ERROR_SUCCESS)
        return std::wstring();
    std::wstring candidate = corvaneutils::storage::ReadRegistryText(installRoot.get(), L"Path", std::wstring());
    if (candidate.empty()) return std::wstring();
    if (candidate.back() != L'\\' && candidate.back() != L'/') candidate += L'\\';
    candidate += L"PowerPnt.exe";

    DWORD attributes;
    {
        platform::ScopedErrorMode quiet(SEM_FAILCRITICALERRORS);
        attributes = platform::GetFileAttributesOf(candidate);
    }
    return attributes != INVALID_FILE_ATTRIBUTES ? candidate : std::wstring();
}

}  // namespace productconfig
