// Which PowerPoint a machine has, from Office keys in either registry view, seen as the shipped
// 32-bit program sees the registry.
#include "wizard/powerpoint_check.h"

#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace libminiinstaller {
static void PrintTo(ErrorKind kind, std::ostream* out) { *out << "ErrorKind " << static_cast<int>(kind); }
}  // namespace libminiinstaller

namespace {

using libminiinstaller::ErrorKind;
using testing_support::ScratchKey;

// The machine's Office key is a scratch key in each view; a key opened without a view flag is the
// 32-bit one.
class OfficeMachine {
public:
    OfficeMachine() {
        registry_.ViewAs32BitProgram();
        registry_.Add(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Office", HKEY_LOCAL_MACHINE, office32_.Path());
    }
    // PowerPoint of Office `version` ("16.0") installed and registered in the view given.
    void Install(const std::wstring& version, bool view64) const {
        const std::wstring name = L"Office" + version + (view64 ? L"-64" : L"-32");
        folder_.CreateFile(name + L"\\PowerPnt.exe");
        (view64 ? office64_ : office32_).SetText(version + L"\\PowerPoint\\InstallRoot", L"Path",
                                                 folder_.Path() + L"\\" + name);
    }

private:
    testing_support::ScratchFolder folder_{L"CorvanePowerPointCheck"};
    // The same path names a different key in each view.
    ScratchKey office32_{HKEY_LOCAL_MACHINE, L"CheckOffice", KEY_WOW64_32KEY};
    ScratchKey office64_{HKEY_LOCAL_MACHINE, L"CheckOffice", KEY_WOW64_64KEY};
    testing_support::RegistryRedirect registry_;
};

TEST(PowerPointCheck, NeedsPowerPoint2007OrLaterInEitherRegistryView) {
    struct Installed {
        const wchar_t* version;
        bool view64;
    };
    const struct {
        const char* name;
        std::vector<Installed> installed;
        ErrorKind problem;
    } cases[] = {
        {"none", {}, ErrorKind::PowerPointMissing},
        {"2016, 32-bit", {{L"16.0", false}}, ErrorKind::None},
        {"2016, 64-bit: only in the 64-bit view", {{L"16.0", true}}, ErrorKind::None},
        {"2007 exactly", {{L"12.0", false}}, ErrorKind::None},
        {"2003 only", {{L"11.0", false}}, ErrorKind::PowerPoint2003Only},
        {"2003 only, 64-bit view", {{L"11.0", true}}, ErrorKind::PowerPoint2003Only},
        {"2003 and a 64-bit 2010", {{L"11.0", false}, {L"14.0", true}}, ErrorKind::None},
        {"older than 2003", {{L"10.0", false}, {L"9.0", true}}, ErrorKind::PowerPointMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OfficeMachine machine;
        for (const Installed& office : c.installed) machine.Install(office.version, office.view64);
        EXPECT_EQ(c.problem, libminiinstaller::FindPowerPointProblem());
    }
}

}  // namespace
