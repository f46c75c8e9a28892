// Downloads one address into a file and prints the time taken and the process's peak working set:
//   bench_download <address> <destination>          with CDownloader, polled often enough that the
//                                                   poll does not hide the end
//   bench_download --bare <address> <destination>   with a bare WinINet loop: the same request, then
//                                                   256 KiB reads each written to the file, nothing
//                                                   else, on a thread of its own as the downloader's
//                                                   transfer is (the yardstick for the downloader's
//                                                   own cost; under Wine a loop on the main thread
//                                                   was the slower of the two)
//   bench_download --cancel-after <s> <address> <destination>
//                                                   with CDownloader, cancelled <s> seconds after the
//                                                   start: how long the transfer takes to end then
//   -> bytes=<n> seconds=<s> peak_working_set=<bytes> [cancel_seconds=<s>]
#include "download/downloader.h"

#include "platform/installer_exception.h"
#include "platform/text.h"

#include <windows.h>
#include <psapi.h>
#include <wininet.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

// `cancelAfter` (seconds, negative: never): when to cancel; `cancelSeconds` gets how long the transfer
// took to end after that.
long long DownloadWithTheDownloader(const wchar_t* address, const wchar_t* destination, double cancelAfter,
                                    double& cancelSeconds) {
    libminiinstaller::CDownloader downloader;
    try {
        const auto begin = std::chrono::steady_clock::now();
        downloader.Start(address, destination);
        std::chrono::steady_clock::time_point cancelled{};
        while (downloader.IsRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = std::chrono::steady_clock::now();
            if (cancelAfter >= 0 && cancelled == std::chrono::steady_clock::time_point{} &&
                std::chrono::duration<double>(now - begin).count() >= cancelAfter) {
                downloader.RequestCancel();
                cancelled = now;
            }
        }
        if (cancelled != std::chrono::steady_clock::time_point{}) {
            cancelSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelled).count();
        }
        downloader.Wait();
    } catch (const libminiinstaller::CException& e) {
        std::fprintf(stderr, "download failed: %s\n", platform::WideToUtf8(e.message()).c_str());
        return -1;
    }
    return downloader.GetDownloadedBytes();
}

long long DownloadWithABareLoop(const wchar_t* address, const wchar_t* destination) {
    const auto fail = [](const char* step) {
        std::fprintf(stderr, "bare loop: %s failed: %lu\n", step, static_cast<unsigned long>(::GetLastError()));
        return -1LL;
    };
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    if (!::InternetCrackUrlW(address, static_cast<DWORD>(std::wcslen(address)), 0, &parts)) return fail("crack");
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);

    HINTERNET root = ::InternetOpenW(libminiinstaller::CDownloader::kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG,
                                     nullptr, nullptr, 0);
    HINTERNET connection = ::InternetConnectW(root, host.c_str(), parts.nPort, nullptr, nullptr,
                                              INTERNET_SERVICE_HTTP, 0, 0);
    // Past the web cache, as the downloader's requests go, so that both loops do the same work.
    HINTERNET request = ::HttpOpenRequestW(connection, nullptr, path.c_str(), nullptr, nullptr, nullptr,
                                           INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD, 0);
    if (!request || !::HttpSendRequestW(request, nullptr, 0, nullptr, 0)) return fail("request");
    HANDLE file = ::CreateFileW(destination, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail("create file");

    std::vector<char> buffer(libminiinstaller::CDownloader::kReadBufferSize);
    long long total = 0;
    for (;;) {
        DWORD read = 0;
        if (!::InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) return fail("read");
        if (read == 0) break;
        DWORD written = 0;
        if (!::WriteFile(file, buffer.data(), read, &written, nullptr) || written != read) return fail("write");
        total += written;
    }
    ::CloseHandle(file);
    ::InternetCloseHandle(request);
    ::InternetCloseHandle(connection);
    ::InternetCloseHandle(root);
    return total;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool bare = argc == 4 && std::wcscmp(argv[1], L"--bare") == 0;
    const bool cancel = argc == 5 && std::wcscmp(argv[1], L"--cancel-after") == 0;
    if (argc != 3 && !bare && !cancel) {
        std::fprintf(stderr, "usage: bench_download [--bare | --cancel-after <s>] <address> <destination>\n");
        return 2;
    }
    const double cancelAfter = cancel ? std::wcstod(argv[2], nullptr) : -1;
    double cancelSeconds = -1;
    const wchar_t* address = argv[argc - 2];
    const wchar_t* destination = argv[argc - 1];
    const auto begin = std::chrono::steady_clock::now();
    long long bytes = -1;
    if (bare) {
        std::thread([&] { bytes = DownloadWithABareLoop(address, destination); }).join();
    } else {
        bytes = DownloadWithTheDownloader(address, destination, cancelAfter, cancelSeconds);
    }
    if (bytes < 0) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    std::printf("bytes=%lld seconds=%.3f peak_working_set=%lu", bytes, seconds,
                static_cast<unsigned long>(counters.PeakWorkingSetSize));
    if (cancelSeconds >= 0) std::printf(" cancel_seconds=%.3f", cancelSeconds);
    std::printf("\n");
    return 0;
}
