// The peer the installer's start-up is measured against: a bare Wizard97 sheet with one empty page,
// built with the installer's manifest (version-6 common controls, DPI aware), nothing else.

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof(page);
    page.hInstance = instance;
    page.pszTemplate = MAKEINTRESOURCEW(100);
    page.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    HPROPSHEETPAGE pages[] = {::CreatePropertySheetPageW(&page)};

    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_WIZARD97 | PSH_WIZARD_LITE;
    header.hInstance = instance;
    header.pszCaption = L"Bare wizard";
    header.nPages = 1;
    header.phpage = pages;
    ::PropertySheetW(&header);
    return 0;
}
