#pragma once
// What a window looks like on the screen: the pixels of its rectangle (frame and title included,
// with everything that lies over it) read back from the screen and written as a 24-bit BMP file.

#include <windows.h>

#include <string>

// Paints the window and all its children now, then writes its screen rectangle to `path`. False when
// the screen cannot be read or the file cannot be written.
bool CaptureWindow(HWND window, const std::wstring& path);
