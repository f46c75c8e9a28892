// Downloads one address with CDownloader, polled often enough that the poll does not hide the end, and prints the
// time taken and the process's peak working set:
//   bench_download <address> <destination>
//   -> bytes=<n> seconds=<s> peak_working_set=<bytes>
#include "download/downloader.h"

#include "lib/cpsutils/include/installer_exception.h"
#include "platform/text.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <thread>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_download <address> <destination>\n");
        return 2;
    }
    libminiinstaller::CDownloader downloader;
    const auto begin = std::chrono::steady_clock::now();
    try {
        downloader.Start(argv[1], argv[2]);
        while (downloader.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        downloader.Wait();
    } catch (const libminiinstaller::CException& e) {
        std::fprintf(stderr, "download failed: %s\n", platform::WideToUtf8(e.message()).c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    std::printf("bytes=%ld seconds=%.3f peak_working_set=%lu\n", static_cast<long>(downloader.GetDownloadedBytes()),
                seconds, static_cast<unsigned long>(counters.PeakWorkingSetSize));
    return 0;
}
