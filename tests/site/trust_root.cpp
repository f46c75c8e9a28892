// Adds a certificate (DER file) to the Wine prefix's trusted roots, so that the test site's HTTPS
// port is trusted by the programs under test.   trust_root <certificate.der>
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trust_root <certificate.der>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<BYTE> der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (der.empty()) {
        std::fprintf(stderr, "trust_root: cannot read the certificate\n");
        return 1;
    }
    if (!CertAddEncodedCertificateToSystemStoreW(L"Root", der.data(), static_cast<DWORD>(der.size()))) {
        std::fprintf(stderr, "trust_root: CertAddEncodedCertificateToSystemStoreW failed: %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
