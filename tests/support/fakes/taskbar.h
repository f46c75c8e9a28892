#pragma once
// The tests' taskbar: writes down every call as one line ("state paused", "value 250/1000",
// "flash") with the thread that made it. Given the sheet's window, a call for any other window is
// written "another window: <call>". Installed with platform::ReplaceServiceForTesting<platform::ITaskbar>.

#include "platform/taskbar.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class RecordingTaskbar : public platform::ITaskbar {
public:
    explicit RecordingTaskbar(HWND sheet = nullptr) : sheet_(sheet) {}

    HRESULT SetProgressState(HWND window, platform::TaskbarProgress state) override {
        static const char* const kNames[] = {"none", "indeterminate", "normal", "?", "error", "?", "?", "?", "paused"};
        Record(window, std::string("state ") + kNames[static_cast<int>(state)]);
        return S_OK;
    }
    HRESULT SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) override {
        Record(window, "value " + std::to_string(completed) + "/" + std::to_string(total));
        return S_OK;
    }
    BOOL FlashUntilInFront(HWND window) override {
        Record(window, "flash");
        return FALSE;
    }

    bool Has(const std::string& call) const {
        std::lock_guard<std::mutex> hold(lock_);
        return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
    }
    // The calls since the last Take.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> hold(lock_);
        threads_.clear();
        return std::exchange(calls_, {});
    }
    // The threads of the calls since the last Take, in their order.
    std::vector<DWORD> Threads() const {
        std::lock_guard<std::mutex> hold(lock_);
        return threads_;
    }

private:
    void Record(HWND window, std::string call) {
        std::lock_guard<std::mutex> hold(lock_);
        calls_.push_back(sheet_ && window != sheet_ ? "another window: " + call : std::move(call));
        threads_.push_back(::GetCurrentThreadId());
    }

    const HWND sheet_;
    mutable std::mutex lock_;
    std::vector<std::string> calls_;
    std::vector<DWORD> threads_;
};
