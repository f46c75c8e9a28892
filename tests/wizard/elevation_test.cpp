// The elevated copy's start as the shell is asked for it.
#include "wizard/elevation.h"

#include "platform/service.h"
#include "platform/shell.h"
#include "support/fakes/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Elevation, StartsTheCopyWithRunasAndNoBoxOfTheShellsOwn) {
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "started" : "refused");
        RecordingShell shell;
        shell.starts = [starts](const ShellRequest&) { return starts; };
        const platform::ReplaceServiceForTesting<platform::IShell> guard(shell);
        EXPECT_EQ(starts, libminiinstaller::StartElevatedCopy(L"C:\\Downloads\\CorvaneSetup.exe",
                                                              L"/dl \"C:\\Program Files\\Corvane\\\"")
                              .has_value());
        ASSERT_EQ(1u, shell.started.size());
        const ShellRequest& request = shell.started[0];
        EXPECT_EQ(sizeof(SHELLEXECUTEINFOW), request.size);
        // A refused prompt is the wizard's to report, on its error page; the shell shows nothing. The
        // process comes back, so that this copy can wait until the elevated one has taken over.
        EXPECT_EQ(static_cast<ULONG>(SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS), request.mask);
        EXPECT_EQ(nullptr, request.owner);
        EXPECT_EQ(L"runas", request.verb);
        EXPECT_EQ(L"C:\\Downloads\\CorvaneSetup.exe", request.file);
        EXPECT_EQ(L"/dl \"C:\\Program Files\\Corvane\\\"", request.parameters);
        EXPECT_FALSE(request.directory.has_value());
        EXPECT_EQ(SW_SHOWNORMAL, request.show);
    }
}

}  // namespace
