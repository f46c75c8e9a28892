#include "platform/ui/property_sheet.h"

#include "platform/installer_exception.h"

#include <utility>

namespace platform::ui {

namespace {
// The sheet whose window PropertySheetW is creating on this thread: the sheet callback carries no
// pointer of its own.
thread_local PropertySheet* g_sheetBeingCreated = nullptr;

// The window property through which the subclassed sheet window finds its object.
constexpr wchar_t kSheetProperty[] = L"Corvane.PropertySheet";
}  // namespace

PropertyPage::PropertyPage(int templateId, DWORD flags) : templateId_(templateId), flags_(flags) {}

INT_PTR PropertyPage::OnMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return FALSE;
}

void PropertyPage::SetNotifyResult(LONG_PTR result) const {
    ::SetWindowLongPtrW(handle(), DWLP_MSGRESULT, result);
}

PROPSHEETPAGEW PropertyPage::Describe(HINSTANCE module) {
    PROPSHEETPAGEW description{};
    description.dwSize = sizeof(description);
    description.dwFlags = flags_ | (title_.empty() ? 0 : PSP_USETITLE);
    if (!title_.empty()) description.pszTitle = title_.c_str();
    description.hInstance = module;
    description.pszTemplate = MAKEINTRESOURCEW(templateId_);
    description.pfnDlgProc = &PropertyPage::DialogProc;
    description.lParam = reinterpret_cast<LPARAM>(this);
    return description;
}

INT_PTR CALLBACK PropertyPage::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    PropertyPage* page = nullptr;
    if (message == WM_INITDIALOG) {
        page = reinterpret_cast<PropertyPage*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
        page->Attach(dialog);
    } else {
        page = reinterpret_cast<PropertyPage*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    }
    if (!page) return FALSE;

    try {
        bool handled = true;
        const INT_PTR result = page->OnMessage(message, wParam, lParam, handled);
        if (message == WM_NCDESTROY) page->Attach(nullptr);
        return handled ? result : FALSE;
    } catch (...) {
        if (page->sheet_) page->sheet_->Fail(std::current_exception());
        return FALSE;
    }
}

PropertySheet::PropertySheet(DWORD flags) : flags_(flags) {}

int PropertySheet::AddPage(PropertyPage& page) {
    const int index = PageCount();
    if (IsWindow()) {
        if (!AppendPage(page)) throw libminiinstaller::CException(L"Add property sheet page");
        return index;
    }
    page.sheet_ = this;
    pages_.push_back(&page);
    return index;
}

bool PropertySheet::AppendPage(PropertyPage& page) {
    PROPSHEETPAGEW description = page.Describe(module_);
    HPROPSHEETPAGE created = ::CreatePropertySheetPageW(&description);
    if (!created) return false;
    page.sheet_ = this;
    if (!Send(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(created))) {
        ::DestroyPropertySheetPage(created);
        page.sheet_ = nullptr;
        return false;
    }
    pages_.push_back(&page);
    return true;
}

int PropertySheet::PageCount() const {
    if (!IsWindow()) return static_cast<int>(pages_.size());
    HWND tabs = reinterpret_cast<HWND>(Send(PSM_GETTABCONTROL));
    return static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
}

void PropertySheet::SetActivePage(int index) {
    if (IsWindow()) {
        Send(PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    } else {
        startPage_ = index;
    }
}

HWND PropertySheet::CurrentPageWindow() const {
    return IsWindow() ? reinterpret_cast<HWND>(Send(PSM_GETCURRENTPAGEHWND)) : nullptr;
}

bool PropertySheet::IsCurrentPage(const PropertyPage& page) const {
    return page.handle() != nullptr && CurrentPageWindow() == page.handle();
}

INT_PTR PropertySheet::RunModal(HINSTANCE module, HWND parent) {
    module_ = module;
    failure_ = nullptr;
    std::vector<PROPSHEETPAGEW> descriptions;
    descriptions.reserve(pages_.size());
    for (PropertyPage* page : pages_) descriptions.push_back(page->Describe(module));

    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    header.dwFlags = (flags_ & ~static_cast<DWORD>(PSH_MODELESS)) | PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    header.hwndParent = parent;
    header.hInstance = module;
    header.nPages = static_cast<UINT>(descriptions.size());
    header.ppsp = descriptions.data();
    header.nStartPage = static_cast<UINT>(startPage_);
    header.pfnCallback = &PropertySheet::SheetCallback;
    Prepare(header);

    g_sheetBeingCreated = this;
    destroying_ = false;
    const INT_PTR result = ::PropertySheetW(&header);
    g_sheetBeingCreated = nullptr;
    Attach(nullptr);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return result;
}

void PropertySheet::Fail(std::exception_ptr failure) {
    if (!failure_) failure_ = failure;
    // A sheet already on its way out (a failure while its pages are destroyed) is left to finish.
    if (IsWindow() && !destroying_) Destroy();
}

LRESULT PropertySheet::OnSheetMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

int CALLBACK PropertySheet::SheetCallback(HWND sheetWindow, UINT message, LPARAM) {
    if (message != PSCB_INITIALIZED || !g_sheetBeingCreated) return 0;
    PropertySheet* sheet = g_sheetBeingCreated;
    sheet->Attach(sheetWindow);
    try {
        sheet->Subclass();
        sheet->OnInitialized();
    } catch (...) {
        sheet->Fail(std::current_exception());
    }
    return 0;
}

void PropertySheet::Subclass() {
    if (!::SetPropW(handle(), kSheetProperty, this))
        throw libminiinstaller::CException(L"Subclass sheet window", ::GetLastError());
    ::SetLastError(ERROR_SUCCESS);
    const LONG_PTR previous =
        ::SetWindowLongPtrW(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PropertySheet::SheetWindowProc));
    if (!previous) {
        const DWORD error = ::GetLastError();
        ::RemovePropW(handle(), kSheetProperty);
        throw libminiinstaller::CException(L"Subclass sheet window", error);
    }
    sheetProc_ = reinterpret_cast<WNDPROC>(previous);
}

void PropertySheet::Unsubclass() {
    // Put back only when nobody subclassed the window after us; otherwise the procedure of whoever
    // did would be lost, and it still calls ours, which passes everything on from here.
    if (::GetWindowLongPtrW(handle(), GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&PropertySheet::SheetWindowProc))
        ::SetWindowLongPtrW(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sheetProc_));
    ::RemovePropW(handle(), kSheetProperty);
}

LRESULT CALLBACK PropertySheet::SheetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* sheet = static_cast<PropertySheet*>(::GetPropW(window, kSheetProperty));
    if (!sheet) return ::DefWindowProcW(window, message, wParam, lParam);  // cannot happen while subclassed
    const WNDPROC sheetProc = sheet->sheetProc_;
    if (message == WM_NCDESTROY) {
        sheet->Unsubclass();
        sheet->Attach(nullptr);
        // The modal loop looks for its window before each wait for a message. A sheet destroyed
        // inside that wait (by a message sent from another thread or process, as an automation
        // client presses a button) would leave it waiting for ever: a posted message wakes it.
        ::PostMessageW(nullptr, WM_NULL, 0, 0);
        return ::CallWindowProcW(sheetProc, window, message, wParam, lParam);
    }
    if (message == WM_DESTROY) sheet->destroying_ = true;
    try {
        bool handled = false;
        const LRESULT result = sheet->OnSheetMessage(message, wParam, lParam, handled);
        if (handled) return result;
    } catch (...) {
        // The sheet is destroyed (unless it already is being destroyed); the message ends here.
        sheet->Fail(std::current_exception());
        if (!::IsWindow(window) || !sheet->destroying_) return 0;
    }
    return ::CallWindowProcW(sheetProc, window, message, wParam, lParam);
}

}  // namespace platform::ui
