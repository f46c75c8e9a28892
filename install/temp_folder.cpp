#include "install/temp_folder.h"

#include "install/folder_removal.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/number_text.h"
#include "platform/text.h"

#include <stdexcept>
#include <utility>

namespace libminiinstaller {

namespace {

constexpr int kEnsureAttempts = 1001;
constexpr int kCandidatesPerPrefix = 1000;

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = platform::GetFileAttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The length of the path's root: "C:\\" (3), or "\\\\server\\share\\" for a network path.
std::size_t RootLength(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return 3;
    if (path.compare(0, 2, L"\\\\") != 0) return 0;
    const std::size_t server = path.find(L'\\', 2);
    const std::size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    return share == std::wstring::npos ? path.size() : share + 1;
}

// Creates the missing parents of `path`, from the top down.
bool CreateParents(const std::wstring& path) {
    for (std::size_t separator = path.find(L'\\', RootLength(path)); separator != std::wstring::npos;
         separator = path.find(L'\\', separator + 1)) {
        const std::wstring parent = path.substr(0, separator);
        if (!parent.empty() && !IsDirectory(parent) && !platform::CreateDirectoryAt(parent)) return false;
    }
    return true;
}

// Creates `path` and any missing parents. The last level must be new, so two runs never share a
// folder.
bool CreateNewDirectory(const std::wstring& path) {
    return CreateParents(path) && platform::CreateDirectoryAt(path) != FALSE;
}

std::wstring CreateWithPrefix(const std::wstring& base, const std::wstring& prefix) {
    DWORD counter = platform::Service<platform::IClock>().GetTickCount() & 0x7FFFFFFF;
    for (int candidateIndex = 0; candidateIndex < kCandidatesPerPrefix; ++candidateIndex) {
        const std::wstring candidate = base + prefix + (candidateIndex == 0 ? L"" : platform::DecimalText(counter++));
        if (!IsDirectory(candidate) && CreateNewDirectory(candidate)) return candidate;
    }
    return std::wstring();
}

// True when `path` is a folder now: it was one, or it (and any missing parent) could be made.
// Something else in its place is a failure.
bool EnsureDirectory(const std::wstring& path) {
    if (platform::GetFileAttributesOf(path) != INVALID_FILE_ATTRIBUTES) return IsDirectory(path);
    return CreateParents(path) && (platform::CreateDirectoryAt(path) || IsDirectory(path));
}

}  // namespace

TempFolder::TempFolder(std::wstring path) : path_(std::move(path)) {
    for (int attempt = 0; attempt < kEnsureAttempts; ++attempt) {
        if (EnsureDirectory(path_)) return;
    }
    throw std::runtime_error("Failed to create temporary folder" + platform::WideToUtf8(path_));
}

TempFolder::~TempFolder() { Remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, std::wstring())) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, std::wstring());
    }
    return *this;
}

void TempFolder::Remove() noexcept {
    if (!path_.empty()) RemoveFolderTree(path_);
}

std::wstring CreateFreshTempFolderPath() {
    const std::wstring base = platform::GetTempDirectory();
    if (base.empty()) return std::wstring();
    std::wstring path = CreateWithPrefix(base, L"Corvane\\ReduRozidazad");
    if (path.empty()) path = CreateWithPrefix(base, L"CorvaneReduRozidazad");
    return path;
}

}  // namespace libminiinstaller
