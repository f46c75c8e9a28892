// The wizard's taskbar button: what each view of the wizard tells the taskbar, only when it changes.
#include "wizard/taskbar_progress.h"

#include "platform/service.h"
#include "platform/taskbar.h"
#include "support/fakes/taskbar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using libminiinstaller::CTaskbarProgress;
using libminiinstaller::TaskbarView;
using platform::TaskbarProgress;

namespace {

const HWND kSheet = reinterpret_cast<HWND>(0x1234);

using Calls = std::vector<std::string>;

class TaskbarProgressTest : public ::testing::Test {
protected:
    RecordingTaskbar taskbar{kSheet};
    platform::ReplaceServiceForTesting<platform::ITaskbar> replaced{taskbar};
    CTaskbarProgress button{kSheet};
};

}  // namespace

TEST_F(TaskbarProgressTest, DownloadShowsItsShareAndOnlyChangesReachTheTaskbar) {
    button.Show(TaskbarView::Downloading, 0, 0);
    EXPECT_EQ((Calls{"state indeterminate"}), taskbar.Take()) << "no total yet";
    button.Show(TaskbarView::Downloading, 0, 0);
    button.Show(TaskbarView::Downloading, 1000, 4000);
    EXPECT_EQ((Calls{"value 250/1000", "state normal"}), taskbar.Take());
    button.Show(TaskbarView::Downloading, 1000, 4000);
    button.Show(TaskbarView::Downloading, 1001, 4000);
    EXPECT_EQ(Calls{}, taskbar.Take()) << "the same step";
    button.Show(TaskbarView::Downloading, 3 * 1024 * 1024 * 1024LL, 4 * 1024 * 1024 * 1024LL);
    button.Show(TaskbarView::Downloading, 4 * 1024 * 1024 * 1024LL, 4 * 1024 * 1024 * 1024LL);
    EXPECT_EQ((Calls{"value 750/1000", "value 1000/1000"}), taskbar.Take()) << "beyond 4 GB too";
    button.Show(TaskbarView::Checking);
    button.Show(TaskbarView::Checking);
    button.Show(TaskbarView::Ended);
    EXPECT_EQ((Calls{"state indeterminate", "state none"}), taskbar.Take());
}

TEST_F(TaskbarProgressTest, ErrorPageCallsTheUserBackOnce) {
    button.Show(TaskbarView::Downloading, 500, 1000);
    taskbar.Take();
    button.Show(TaskbarView::Failed);
    button.Show(TaskbarView::Failed);
    EXPECT_EQ((Calls{"state error", "flash"}), taskbar.Take());
    button.Show(TaskbarView::Downloading, 500, 1000);
    EXPECT_EQ((Calls{"value 500/1000", "state normal"}), taskbar.Take()) << "the bar again";
}

// The retry prompt calls the user back like an error page, once per prompt; the cancel question
// only pauses the bar; after either the bar comes back with its value.
TEST_F(TaskbarProgressTest, RetryPromptCallsTheUserBackTheCancelQuestionPauses) {
    button.Show(TaskbarView::Downloading, 500, 1000);
    taskbar.Take();
    button.Show(TaskbarView::Asking);
    button.Show(TaskbarView::Asking);
    EXPECT_EQ((Calls{"state error", "flash"}), taskbar.Take()) << "once per prompt";
    button.Show(TaskbarView::Downloading, 600, 1000);
    EXPECT_EQ((Calls{"value 600/1000", "state normal"}), taskbar.Take()) << "after Retry";
    button.Show(TaskbarView::Asking);
    EXPECT_EQ((Calls{"state error", "flash"}), taskbar.Take()) << "the next prompt";
    button.Show(TaskbarView::Paused);
    button.Show(TaskbarView::Paused);
    EXPECT_EQ((Calls{"state paused"}), taskbar.Take());
    button.Show(TaskbarView::Downloading, 600, 1000);
    EXPECT_EQ((Calls{"value 600/1000", "state normal"}), taskbar.Take()) << "after No";
    button.Show(TaskbarView::Paused);
    button.Show(TaskbarView::Checking);
    EXPECT_EQ((Calls{"state paused", "state indeterminate"}), taskbar.Take());
}
