#pragma once
// The run's private folder below the user's temporary directory. It and everything in it is
// deleted when its owner goes.

#include <string>

namespace libminiinstaller {

class TempFolder {
public:
    // Makes sure `path` exists as a folder, with up to 1001 attempts (an error of one attempt is
    // swallowed and the next follows). Throws std::runtime_error "Failed to create temporary
    // folder" followed directly by the path in UTF-8 when every attempt fails.
    explicit TempFolder(std::wstring path);
    // Deletes the folder with every file and folder in it, without entering links; failures are
    // ignored.
    ~TempFolder();

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Full path without a trailing separator; empty for a moved-from object.
    const std::wstring& path() const { return path_; }

private:
    void Remove() noexcept;
    std::wstring path_;
};

// Chooses and creates a fresh folder for this run: normally <temp>\Corvane\ReduRozidazad; when that
// is left over from an earlier run, a numbered sibling (ReduRozidazad123456); when the maker's folder
// cannot be made, <temp>\CorvaneReduRozidazad (numbered likewise). Empty when nothing could be made.
std::wstring CreateFreshTempFolderPath();

}  // namespace libminiinstaller
