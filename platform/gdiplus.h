#pragma once
// The door to GDI+ (gdiplus.dll, flat API): start and shutdown, bitmaps decoded from bytes, scaled
// drawing into a new bitmap, and the conversion to a GDI bitmap for static controls. GDI+ must have
// been started (the entry point starts it for the whole run). User-interface thread. The functions
// come from the system's gdiplus.dll, loaded when GDI+ is started.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

// GdiplusStartup with input version 1, no debug callback, the background thread and external codecs
// not suppressed; false unless the status is Ok. Throws libminiinstaller::CException when
// gdiplus.dll cannot be loaded.
bool StartGdiplus(ULONG_PTR& token);
// GdiplusShutdown(token).
void ShutdownGdiplus(ULONG_PTR token);

// A GDI+ bitmap (GpBitmap), released with GdipDisposeImage.
struct GdiplusBitmapTraits {
    using Handle = void*;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle bitmap) noexcept;
};
using UniqueGdiplusBitmap = UniqueHandle<GdiplusBitmapTraits>;

// An opaque colour as GDI+ writes it: 0xAARRGGBB.
using Argb = DWORD;

// Decodes an image file held in memory (BMP, PNG, ...): the bytes are copied into a memory stream
// (CreateStreamOnHGlobal) and GdipCreateBitmapFromStream reads it. Empty when the bytes are empty,
// cannot be copied completely, or do not decode.
UniqueGdiplusBitmap DecodeImage(const std::string& bytes);

// GdipGetImageWidth and GdipGetImageHeight; false when either fails.
bool GetImageSize(void* bitmap, UINT& width, UINT& height);

// GdipCreateBitmapFromScan0 with 32 bits per pixel, RGB; empty when GDI+ refuses.
UniqueGdiplusBitmap CreateRgbBitmap(int width, int height);

// Draws the whole of `image` into the rectangle (0, 0, width, height) of `target` with high-quality
// interpolation, in pixel units. False when any GDI+ call fails.
bool DrawImageScaled(void* target, void* image, int width, int height);

// Fills `rows` rows of `target` from row `top` on, across `width` pixels, with `colour`. False when
// GDI+ fails.
bool FillRows(void* target, int top, int rows, int width, Argb colour);

// GdipCreateHBITMAPFromBitmap with the background colour 0; empty when it fails.
UniqueBitmap CreateGdiBitmap(void* bitmap);

}  // namespace platform
