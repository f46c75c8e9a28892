#pragma once
// What the wizard's taskbar button shows, so that a user doing something else sees how the work
// goes and is called back when needed: the download's progress, a busy bar while the package is
// checked and its own user interface starts, red (and flashing until the wizard comes to the front)
// while the retry prompt or an error page waits for the user, paused while the cancel question is
// open, nothing once the run ends. The owner tells it what the wizard shows at each look; only
// changes reach the taskbar (platform::ITaskbar). User-interface thread only: the taskbar list is a
// COM object of that thread's apartment, so a worker's state reaches it through the owner's looks.

#include <windows.h>

#include <cstdint>

namespace libminiinstaller {

enum class TaskbarView {
    Downloading,  // with the downloaded and total bytes (a total of 0 or less: not known yet)
    Checking,     // the package is checked and installed until its own dialog takes over
    Asking,       // the retry prompt is open
    Paused,       // the cancel question is open
    Failed,       // an error page is shown
    Ended,        // the run is over
};

class CTaskbarProgress {
public:
    // The button of `window` (the wizard's sheet).
    explicit CTaskbarProgress(HWND window) : window_(window) {}

    void Show(TaskbarView view, std::int64_t downloaded = 0, std::int64_t total = 0);

private:
    // The steps of the bar on the button: finer would only cost calls.
    static constexpr std::int64_t kSteps = 1000;

    HWND window_;
    bool shown_ = false;
    TaskbarView view_ = TaskbarView::Ended;
    std::int64_t step_ = -1;
};

}  // namespace libminiinstaller
