#include "wizard/taskbar_progress.h"

#include "platform/taskbar.h"

namespace libminiinstaller {

void CTaskbarProgress::Show(TaskbarView view, std::int64_t downloaded, std::int64_t total) {
    platform::ITaskbar& taskbar = platform::Service<platform::ITaskbar>();
    const bool measured = view == TaskbarView::Downloading && total > 0;
    const bool changed = !shown_ || view != view_;
    if (measured) {
        const std::int64_t step = downloaded <= 0 ? 0 : downloaded >= total ? kSteps : downloaded * kSteps / total;
        if (changed || step != step_) {
            // A bar in the normal state shows the value last set: the value goes first.
            taskbar.SetProgressValue(window_, static_cast<ULONGLONG>(step), kSteps);
            if (changed || step_ < 0) taskbar.SetProgressState(window_, platform::TaskbarProgress::Normal);
            step_ = step;
        }
    } else if (changed || (view == TaskbarView::Downloading && step_ >= 0)) {
        switch (view) {
        case TaskbarView::Downloading:
        case TaskbarView::Checking:
            taskbar.SetProgressState(window_, platform::TaskbarProgress::Indeterminate);
            step_ = -1;
            break;
        case TaskbarView::Asking:
        case TaskbarView::Failed:
            taskbar.SetProgressState(window_, platform::TaskbarProgress::Error);
            taskbar.FlashUntilInFront(window_);
            break;
        case TaskbarView::Paused:
            taskbar.SetProgressState(window_, platform::TaskbarProgress::Paused);
            break;
        case TaskbarView::Ended:
            taskbar.SetProgressState(window_, platform::TaskbarProgress::None);
            step_ = -1;
            break;
        }
    }
    shown_ = true;
    view_ = view;
}

}  // namespace libminiinstaller
