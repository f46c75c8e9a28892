#include "lib/cpsutils/include/error_info.h"

#include <stdexcept>

namespace cpsutils {

namespace {
struct ErrorInfoRow {
    int kind;
    const wchar_t* titleId;
    const wchar_t* descriptionId;
};

const ErrorInfoRow kErrorInfoTable[] = {
    {0, L"", L""},
    {1, L"MI_DOWNLOAD_ERROR_TITLE", L"MI_DOWNLOAD_ERROR_DESCR"},
    {2, L"MI_INTERRUPT_TITLE", L"MI_INTERRUPT_DESCR"},
    {3, L"MI_PPT_NOT_INSTALLED_ERROR_TITLE", L"MI_PPT_NOT_INSTALLED_ERROR_DESCR"},
    {4, L"MI_PPT_2003_ONLY_ERROR_TITLE", L"MI_PPT_2003_ONLY_ERROR_DESCR"},
};
}  // namespace

std::pair<std::wstring, std::wstring> GetErrorInfo(int kind) {
    for (const auto& row : kErrorInfoTable) {
        if (row.kind == kind) return {row.titleId, row.descriptionId};
    }
    throw std::runtime_error("GetErrorInfo() - invalid error type");
}

}  // namespace cpsutils
