// Checks a file's Authenticode signature the way the installer checks a downloaded package
// (libminiinstaller::OpenVerifiedPackage: WinVerifyTrust, then the leaf signer's name).
//   signer_check <file> <publisher>
// Prints "signed by <publisher>" and ends with 0, or prints the refusal and ends with 1.
#include "install/package_verification.h"
#include "platform/installer_exception.h"
#include "platform/text.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: signer_check <file> <publisher>\n");
        return 2;
    }
    try {
        libminiinstaller::OpenVerifiedPackage(argv[1], argv[2]);
    } catch (const libminiinstaller::CException& refusal) {
        std::printf("%s\n", platform::WideToUtf8(refusal.message()).c_str());
        return 1;
    }
    std::printf("signed by %s\n", platform::WideToUtf8(argv[2]).c_str());
    return 0;
}
