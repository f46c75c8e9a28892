#pragma once
// A property sheet (here: a Wizard97 sheet) and its pages. Pages are dialogs made from templates of
// the module; each page object receives its dialog's messages through OnMessage. The sheet window
// itself is subclassed from its initialisation to its destruction, and the sheet object sees its
// messages through OnSheetMessage before the common controls handle them.
//
// No exception crosses back into the system: a failure inside a page's or the sheet's handler is
// kept, the sheet is destroyed, and RunModal rethrows the failure once the modal loop has ended.
// All of it runs on the user-interface thread.

#include "platform/ui/window.h"

#include <commctrl.h>
#include <prsht.h>

#include <exception>
#include <string>
#include <vector>

namespace platform::ui {

class PropertySheet;

class PropertyPage : public Window {
public:
    // `templateId`: the dialog template in the module given to PropertySheet::RunModal.
    explicit PropertyPage(int templateId, DWORD flags = PSP_DEFAULT);
    virtual ~PropertyPage() = default;
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;

    int templateId() const { return templateId_; }
    PropertySheet* sheet() const { return sheet_; }

    // The page's title (PSP_USETITLE); shown by the sheet as its window title while this page is
    // current. Takes effect when the page is next added to a sheet.
    void SetTitle(std::wstring title) { title_ = std::move(title); }

protected:
    // The page's dialog messages. Returns what the dialog procedure returns; `handled` false passes
    // the message on to the default handling. For WM_NOTIFY answers, use SetNotifyResult.
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void SetNotifyResult(LONG_PTR result) const;

private:
    friend class PropertySheet;
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    PROPSHEETPAGEW Describe(HINSTANCE module);

    int templateId_;
    DWORD flags_;
    std::wstring title_;
    PropertySheet* sheet_ = nullptr;
};

class PropertySheet : public Window {
public:
    explicit PropertySheet(DWORD flags);
    virtual ~PropertySheet() = default;
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // Pages are shown in the order added. Before the sheet window exists the page joins the list
    // that RunModal shows; afterwards it is appended to the running sheet (AppendPage). Returns the
    // page's index.
    int AddPage(PropertyPage& page);
    // Adds a page to the running sheet (PSM_ADDPAGE); false when the sheet refuses it.
    bool AppendPage(PropertyPage& page);

    // The number of pages: the tab control's item count once the window exists (PSM_GETTABCONTROL),
    // else the length of the page list.
    int PageCount() const;
    // Makes the page at `index` current: before the window exists it becomes the start page,
    // afterwards PSM_SETCURSEL asks the sheet, which lets the current page refuse.
    void SetActivePage(int index);
    // PSM_GETCURRENTPAGEHWND; null before the window exists.
    HWND CurrentPageWindow() const;
    // Whether `page` exists and is the current page.
    bool IsCurrentPage(const PropertyPage& page) const;

    // Runs the sheet modally (PropertySheetW) until its window is destroyed, also from inside a
    // message sent by another thread or process; returns the result of PropertySheetW. Rethrows a
    // failure raised inside a handler of the sheet or its pages.
    INT_PTR RunModal(HINSTANCE module, HWND parent);

    // The module whose templates and resources the running sheet uses; null outside RunModal.
    HINSTANCE module() const { return module_; }

    // Keeps a failure raised inside a message handler and ends the sheet. Called from the handlers.
    void Fail(std::exception_ptr failure);

protected:
    // The sheet window exists (PSCB_INITIALIZED) and is subclassed; the pages may not exist yet.
    virtual void OnInitialized() {}
    // A message of the sheet window, from its initialisation until (not including) WM_NCDESTROY,
    // before the common controls' own handling. Set `handled` to consume the message and return its
    // result; left false, the message goes on to the sheet's own procedure.
    virtual LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Lets a subclass fill in the header of the sheet (bitmaps, start page) before it is created.
    virtual void Prepare(PROPSHEETHEADERW& header) { (void)header; }

private:
    static int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam);
    static LRESULT CALLBACK SheetWindowProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
    void Subclass();
    void Unsubclass();

    DWORD flags_;
    HINSTANCE module_ = nullptr;
    std::vector<PropertyPage*> pages_;
    int startPage_ = 0;
    std::exception_ptr failure_;
    WNDPROC sheetProc_ = nullptr;  // the sheet window's own procedure while it is subclassed
    bool destroying_ = false;      // WM_DESTROY has reached the sheet window
};

}  // namespace platform::ui
