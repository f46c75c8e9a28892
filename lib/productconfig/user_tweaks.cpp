#include "lib/productconfig/user_tweaks.h"

#include "lib/productconfig/product_table.h"
#include "lib/productconfig/registry_reading.h"
#include "platform/number_text.h"
#include "platform/registry.h"
#include "platform/service.h"

namespace productconfig {
namespace {

constexpr std::uint32_t kMagicOn = 0xDEADBEEF;
const wchar_t kLogThrownCxxExceptions[] = L"LogThrownCxxExceptions";

enum class Root { Machine, User };
// Most switches are on for any number but 0; a few are guarded by one exact number so that a
// stray 1 cannot turn them on.
enum class Rule { NotZero, Magic };

}  // namespace

struct UserTweaks::Table {
    struct BoolSwitch {
        const wchar_t* name;
        Root root;
        Rule rule;
        bool UserTweaks::*member;
    };
    struct NumberSwitch {
        const wchar_t* name;
        Root root;
        std::uint32_t UserTweaks::*member;
    };
    struct TextSwitch {
        const wchar_t* name;
        Root root;
        std::wstring UserTweaks::*member;
    };

    static constexpr BoolSwitch kBools[] = {
        {L"AllowReleaseFeatures", Root::Machine, Rule::NotZero, &UserTweaks::allowReleaseFeatures_},
        {L"CVISSLCE", Root::Machine, Rule::NotZero, &UserTweaks::cvisslce_},
        {L"TrackPPTCrashes", Root::Machine, Rule::NotZero, &UserTweaks::trackPptCrashes_},
        {L"AllowFullMiniDumps", Root::Machine, Rule::NotZero, &UserTweaks::allowFullMiniDumps_},
        {L"ShowDebugErrors", Root::Machine, Rule::NotZero, &UserTweaks::showDebugErrors_},
        {L"AllowOldVideoDevice", Root::Machine, Rule::NotZero, &UserTweaks::allowOldVideoDevice_},
        {L"LogCapture", Root::Machine, Rule::NotZero, &UserTweaks::logCapture_},
        {L"CefDisableGPUAcceleration", Root::Machine, Rule::NotZero, &UserTweaks::cefDisableGpuAcceleration_},
        {L"DebugDisableHooks", Root::Machine, Rule::NotZero, &UserTweaks::debugDisableHooks_},
        {L"BoostLogVerbose", Root::Machine, Rule::NotZero, &UserTweaks::boostLogVerbose_},
        {L"AllowDevTools", Root::Machine, Rule::NotZero, &UserTweaks::allowDevTools_},
        {L"AllowCefLogs", Root::Machine, Rule::NotZero, &UserTweaks::allowCefLogs_},
        {L"AllowRemoteCallsLogs", Root::Machine, Rule::NotZero, &UserTweaks::allowRemoteCallsLogs_},
        {L"ResourcesSkipLanguageCheck", Root::Machine, Rule::Magic, &UserTweaks::resourcesSkipLanguageCheck_},
        {L"ResourcesAllowLocalLanguageFiles", Root::Machine, Rule::Magic,
         &UserTweaks::resourcesAllowLocalLanguageFiles_},
        {L"UseStaging", Root::User, Rule::NotZero, &UserTweaks::useStaging_},
        {kLogThrownCxxExceptions, Root::Machine, Rule::NotZero, &UserTweaks::logThrownCxxExceptions_},
        {L"KeepVideoFrameRate", Root::Machine, Rule::NotZero, &UserTweaks::keepVideoFrameRate_},
        {L"MediaConvSVRSingleUseRegistration", Root::Machine, Rule::Magic,
         &UserTweaks::mediaConvSvrSingleUseRegistration_},
        {L"MediaConvSVRMultipleUseRegistration", Root::Machine, Rule::Magic,
         &UserTweaks::mediaConvSvrMultipleUseRegistration_},
        {L"AllowCefSecondaryProcessCrashDumps", Root::Machine, Rule::NotZero,
         &UserTweaks::allowCefSecondaryProcessCrashDumps_},
        {L"EnableCefAppsDocumentBackup", Root::Machine, Rule::NotZero, &UserTweaks::enableCefAppsDocumentBackup_},
    };
    static constexpr NumberSwitch kNumbers[] = {
        {L"VideoCaptureMethod", Root::Machine, &UserTweaks::videoCaptureMethod_},
        {L"VideoGopSize", Root::Machine, &UserTweaks::videoGopSize_},
    };
    static constexpr TextSwitch kTexts[] = {
        {L"BoostLogLevel", Root::Machine, &UserTweaks::boostLogLevel_},
        {L"CefLogLevel", Root::Machine, &UserTweaks::cefLogLevel_},
        {L"CVCEFProxy", Root::Machine, &UserTweaks::cvcefProxy_},
        {L"DevServerUrl", Root::User, &UserTweaks::devServerUrl_},
        {L"ContentLibPlayerDir", Root::User, &UserTweaks::contentLibPlayerDir_},
        {L"InteractionGalleryPlayerDir", Root::User, &UserTweaks::interactionGalleryPlayerDir_},
    };
};

UserTweaks::UserTweaks() {
    using corvaneutils::storage::QueryDwordValue;
    using corvaneutils::storage::ReadRegistryText;
    // A key that cannot be opened stays empty, and every read from it gives its default.
    platform::IRegistry& registry = platform::Service<platform::IRegistry>();
    platform::UniqueRegKey machine;
    platform::UniqueRegKey user;
    registry.OpenKey(HKEY_LOCAL_MACHINE, kMakerRegistryKey, KEY_READ, machine);
    registry.OpenKey(HKEY_CURRENT_USER, kMakerRegistryKey, KEY_READ, user);
    auto keyOf = [&](Root root) { return root == Root::Machine ? machine.get() : user.get(); };

    for (const auto& entry : Table::kBools) {
        const std::uint32_t number = QueryDwordValue(keyOf(entry.root), entry.name, 0);
        this->*entry.member = entry.rule == Rule::Magic ? number == kMagicOn : number != 0;
    }
    for (const auto& entry : Table::kNumbers) this->*entry.member = QueryDwordValue(keyOf(entry.root), entry.name, 0);
    for (const auto& entry : Table::kTexts)
        this->*entry.member = ReadRegistryText(keyOf(entry.root), entry.name, std::wstring());
}

bool UserTweaks::HasLogThrownCxxExceptionsValue() const {
    platform::IRegistry& registry = platform::Service<platform::IRegistry>();
    platform::UniqueRegKey machine;
    if (registry.OpenKey(HKEY_LOCAL_MACHINE, kMakerRegistryKey, KEY_READ, machine) != ERROR_SUCCESS) return false;
    // Asks for the size only, so that a value of any size counts.
    DWORD type = REG_NONE;
    DWORD size = 0;
    return registry.QueryValue(machine.get(), kLogThrownCxxExceptions, type, nullptr, size) == ERROR_SUCCESS;
}

void UserTweaks::ResetTweaks() {
    for (const auto& entry : Table::kBools) this->*entry.member = false;
    for (const auto& entry : Table::kNumbers) this->*entry.member = 0;
    for (const auto& entry : Table::kTexts) (this->*entry.member).clear();
}

std::wstring UserTweaks::TweaksToString() const {
    std::wstring text;
    for (const auto& entry : Table::kBools)
        if (this->*entry.member) text += std::wstring(entry.name) + L"=true;";
    for (const auto& entry : Table::kNumbers)
        if (this->*entry.member != 0) text += std::wstring(entry.name) + L"=" + platform::DecimalText(this->*entry.member) + L";";
    for (const auto& entry : Table::kTexts)
        if (!(this->*entry.member).empty()) text += std::wstring(entry.name) + L"=" + this->*entry.member + L";";
    return text;
}

IUserTweaks& GetUserTweaks() {
    static UserTweaks tweaks;
    return tweaks;
}

}  // namespace productconfig
