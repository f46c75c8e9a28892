#pragma once
// The product family's hidden switches: values that developers and support staff set by hand
// below the maker's key (kMakerRegistryKey) to change diagnostics, server choice or media behaviour.
// They are read once, on first use, and then answered from memory.

#include <cstdint>
#include <string>

namespace productconfig {

class IUserTweaks {
public:
    virtual bool GetAllowReleaseFeatures() const = 0;
    virtual bool GetCVISSLCE() const = 0;
    virtual bool GetTrackPPTCrashes() const = 0;
    virtual bool GetAllowFullMiniDumps() const = 0;
    virtual bool GetShowDebugErrors() const = 0;
    virtual bool GetAllowOldVideoDevice() const = 0;
    virtual bool GetLogCapture() const = 0;
    virtual bool GetCefDisableGPUAcceleration() const = 0;
    virtual bool GetDebugDisableHooks() const = 0;
    virtual bool GetBoostLogVerbose() const = 0;
    virtual bool GetAllowDevTools() const = 0;
    virtual bool GetAllowCefLogs() const = 0;
    virtual bool GetAllowRemoteCallsLogs() const = 0;
    virtual bool GetLogThrownCxxExceptions() const = 0;
    virtual bool GetResourcesSkipLanguageCheck() const = 0;
    virtual bool GetResourcesAllowLocalLanguageFiles() const = 0;
    virtual bool GetUseStaging() const = 0;
    virtual bool GetKeepVideoFrameRate() const = 0;
    virtual bool GetMediaConvSVRSingleUseRegistration() const = 0;
    virtual bool GetMediaConvSVRMultipleUseRegistration() const = 0;
    virtual bool GetAllowCefSecondaryProcessCrashDumps() const = 0;
    virtual std::uint32_t GetVideoCaptureMethod() const = 0;
    virtual std::uint32_t GetVideoGopSize() const = 0;
    virtual std::wstring GetBoostLogLevel() const = 0;
    virtual std::wstring GetCefLogLevel() const = 0;
    virtual std::wstring GetCVCEFProxy() const = 0;
    virtual std::wstring GetDevServerUrl() const = 0;
    virtual std::wstring GetContentLibPlayerDir() const = 0;
    virtual std::wstring GetInteractionGalleryPlayerDir() const = 0;
    // Whether "LogThrownCxxExceptions" exists below the machine key now and can be read, whatever
    // its type and content (0 included). Reads the registry anew on every call.
    virtual bool HasLogThrownCxxExceptionsValue() const = 0;
    virtual bool GetEnableCefAppsDocumentBackup() const = 0;
    // Every switch back to its default (false, 0, empty); the registry is not touched. Must not run
    // while other threads read.
    virtual void ResetTweaks() = 0;
    // "Name=value;" for every switch that differs from its default: booleans ("true"), then numbers
    // (decimal), then texts, each group in registry-table order. Empty when none is set.
    virtual std::wstring TweaksToString() const = 0;
    virtual ~IUserTweaks() = default;
};

class UserTweaks : public IUserTweaks {
public:
    // Reads every switch from the maker's key below the local machine and below the current user
    // (default registry view). Missing keys or values, wrong types and unreadable data give the
    // defaults.
    UserTweaks();

    bool GetAllowReleaseFeatures() const override { return allowReleaseFeatures_; }
    bool GetCVISSLCE() const override { return cvisslce_; }
    bool GetTrackPPTCrashes() const override { return trackPptCrashes_; }
    bool GetAllowFullMiniDumps() const override { return allowFullMiniDumps_; }
    bool GetShowDebugErrors() const override { return showDebugErrors_; }
    bool GetAllowOldVideoDevice() const override { return allowOldVideoDevice_; }
    bool GetLogCapture() const override { return logCapture_; }
    bool GetCefDisableGPUAcceleration() const override { return cefDisableGpuAcceleration_; }
    bool GetDebugDisableHooks() const override { return debugDisableHooks_; }
    bool GetBoostLogVerbose() const override { return boostLogVerbose_; }
    bool GetAllowDevTools() const override { return allowDevTools_; }
    bool GetAllowCefLogs() const override { return allowCefLogs_; }
    bool GetAllowRemoteCallsLogs() const override { return allowRemoteCallsLogs_; }
    bool GetLogThrownCxxExceptions() const override { return logThrownCxxExceptions_; }
    bool GetResourcesSkipLanguageCheck() const override { return resourcesSkipLanguageCheck_; }
    bool GetResourcesAllowLocalLanguageFiles() const override { return resourcesAllowLocalLanguageFiles_; }
    bool GetUseStaging() const override { return useStaging_; }
    bool GetKeepVideoFrameRate() const override { return keepVideoFrameRate_; }
    bool GetMediaConvSVRSingleUseRegistration() const override { return mediaConvSvrSingleUseRegistration_; }
    bool GetMediaConvSVRMultipleUseRegistration() const override { return mediaConvSvrMultipleUseRegistration_; }
    bool GetAllowCefSecondaryProcessCrashDumps() const override { return allowCefSecondaryProcessCrashDumps_; }
    std::uint32_t GetVideoCaptureMethod() const override { return videoCaptureMethod_; }
    std::uint32_t GetVideoGopSize() const override { return videoGopSize_; }
    std::wstring GetBoostLogLevel() const override { return boostLogLevel_; }
    std::wstring GetCefLogLevel() const override { return cefLogLevel_; }
    std::wstring GetCVCEFProxy() const override { return cvcefProxy_; }
    std::wstring GetDevServerUrl() const override { return devServerUrl_; }
    std::wstring GetContentLibPlayerDir() const override { return contentLibPlayerDir_; }
    std::wstring GetInteractionGalleryPlayerDir() const override { return interactionGalleryPlayerDir_; }
    bool HasLogThrownCxxExceptionsValue() const override;
    bool GetEnableCefAppsDocumentBackup() const override { return enableCefAppsDocumentBackup_; }
    void ResetTweaks() override;
    std::wstring TweaksToString() const override;

private:
    struct Table;

    // Storage order is the order of the registry table.
    bool allowReleaseFeatures_ = false;
    bool cvisslce_ = false;
    bool trackPptCrashes_ = false;
    bool allowFullMiniDumps_ = false;
    bool showDebugErrors_ = false;
    bool allowOldVideoDevice_ = false;
    bool logCapture_ = false;
    bool cefDisableGpuAcceleration_ = false;
    bool debugDisableHooks_ = false;
    bool boostLogVerbose_ = false;
    bool allowDevTools_ = false;
    bool allowCefLogs_ = false;
    bool allowRemoteCallsLogs_ = false;
    bool resourcesSkipLanguageCheck_ = false;
    bool resourcesAllowLocalLanguageFiles_ = false;
    bool useStaging_ = false;
    bool logThrownCxxExceptions_ = false;
    bool keepVideoFrameRate_ = false;
    bool mediaConvSvrSingleUseRegistration_ = false;
    bool mediaConvSvrMultipleUseRegistration_ = false;
    bool allowCefSecondaryProcessCrashDumps_ = false;
    bool enableCefAppsDocumentBackup_ = false;
    std::uint32_t videoCaptureMethod_ = 0;
    std::uint32_t videoGopSize_ = 0;
    std::wstring boostLogLevel_;
    std::wstring cefLogLevel_;
    std::wstring cvcefProxy_;
    std::wstring devServerUrl_;
    std::wstring contentLibPlayerDir_;
    std::wstring interactionGalleryPlayerDir_;
};

// The process-wide switches, read from the family's keys on the first call (safe against
// concurrent first use) and kept until the process ends.
IUserTweaks& GetUserTweaks();

}  // namespace productconfig
