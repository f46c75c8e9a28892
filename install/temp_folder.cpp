#include "install/temp_folder.h"

#include "install/folder_removal.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/text.h"

#include <filesystem>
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

// Creates `path` and any missing parents, from the top down. The last level must be new, so two
// runs never share a folder.
bool CreateNewDirectory(const std::wstring& path) {
    const std::size_t rootLength = std::filesystem::path(path).root_path().native().size();
    for (std::size_t separator = path.find(L'\\', rootLength); separator != std::wstring::npos;
         separator = path.find(L'\\', separator + 1)) {
        const std::wstring parent = path.substr(0, separator);
        if (!IsDirectory(parent) && !platform::CreateDirectoryAt(parent)) return false;
    }
    return platform::CreateDirectoryAt(path) != FALSE;
}

std::wstring CreateWithPrefix(const std::wstring& base, const std::wstring& prefix) {
    DWORD counter = platform::Service<platform::IClock>().GetTickCount() & 0x7FFFFFFF;
    for (int candidateIndex = 0; candidateIndex < kCandidatesPerPrefix; ++candidateIndex) {
        const std::wstring candidate = base + prefix + (candidateIndex == 0 ? L"" : std::to_wstring(counter++));
        if (!IsDirectory(candidate) && CreateNewDirectory(candidate)) return candidate;
    }
    return std::wstring();
}

bool EnsureDirectory(const std::filesystem::path& path) {
    try {
        if (std::filesystem::exists(path)) return std::filesystem::is_directory(path);
        return std::filesystem::create_directories(path);
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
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
