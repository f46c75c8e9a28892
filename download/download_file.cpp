#include "download/download_file.h"

#include "platform/file_write.h"
#include "platform/service.h"

#include <windows.h>

namespace libminiinstaller {

platform::UniqueFileHandle CreateDownloadFile(const std::wstring& path) {
    return platform::UniqueFileHandle(platform::Service<platform::IFileWrite>().Create(
        path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

}  // namespace libminiinstaller
