#include "platform/gdiplus.h"

#include "platform/system_module.h"

#include <objbase.h>
#include <gdiplus.h>

#include <memory>

namespace platform {

namespace {

namespace flat = Gdiplus::DllExports;

// The functions of the system's gdiplus.dll that the program uses, found when GDI+ is started.
struct GdiplusLibrary {
    const SystemModule module{L"gdiplus.dll", SystemModule::Source::SystemFolderOrSideBySide};
    const SystemFunction<decltype(&Gdiplus::GdiplusStartup)> startup{module, "GdiplusStartup"};
    const SystemFunction<decltype(&Gdiplus::GdiplusShutdown)> shutdown{module, "GdiplusShutdown"};
    const SystemFunction<decltype(&flat::GdipCreateBitmapFromScan0)> createBitmapFromScan0{
        module, "GdipCreateBitmapFromScan0"};
    const SystemFunction<decltype(&flat::GdipCreateBitmapFromStream)> createBitmapFromStream{
        module, "GdipCreateBitmapFromStream"};
    const SystemFunction<decltype(&flat::GdipCreateHBITMAPFromBitmap)> createHbitmapFromBitmap{
        module, "GdipCreateHBITMAPFromBitmap"};
    const SystemFunction<decltype(&flat::GdipCreateSolidFill)> createSolidFill{module, "GdipCreateSolidFill"};
    const SystemFunction<decltype(&flat::GdipDeleteBrush)> deleteBrush{module, "GdipDeleteBrush"};
    const SystemFunction<decltype(&flat::GdipDeleteGraphics)> deleteGraphics{module, "GdipDeleteGraphics"};
    const SystemFunction<decltype(&flat::GdipDisposeImage)> disposeImage{module, "GdipDisposeImage"};
    const SystemFunction<decltype(&flat::GdipDrawImageRectRectI)> drawImageRectRectI{module, "GdipDrawImageRectRectI"};
    const SystemFunction<decltype(&flat::GdipFillRectangleI)> fillRectangleI{module, "GdipFillRectangleI"};
    const SystemFunction<decltype(&flat::GdipGetImageGraphicsContext)> getImageGraphicsContext{
        module, "GdipGetImageGraphicsContext"};
    const SystemFunction<decltype(&flat::GdipGetImageHeight)> getImageHeight{module, "GdipGetImageHeight"};
    const SystemFunction<decltype(&flat::GdipGetImageWidth)> getImageWidth{module, "GdipGetImageWidth"};
    const SystemFunction<decltype(&flat::GdipSetInterpolationMode)> setInterpolationMode{
        module, "GdipSetInterpolationMode"};
};

const GdiplusLibrary& Library() {
    static const GdiplusLibrary library;
    return library;
}

Gdiplus::GpBitmap* AsBitmap(void* bitmap) { return static_cast<Gdiplus::GpBitmap*>(bitmap); }

// A GDI+ drawing surface on a bitmap, deleted when it goes.
class Graphics {
public:
    explicit Graphics(void* bitmap) {
        if (Library().getImageGraphicsContext(AsBitmap(bitmap), &graphics_) != Gdiplus::Ok) graphics_ = nullptr;
    }
    ~Graphics() {
        if (graphics_) Library().deleteGraphics(graphics_);
    }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    Gdiplus::GpGraphics* get() const { return graphics_; }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

// A COM stream released when it goes.
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};

}  // namespace

bool StartGdiplus(ULONG_PTR& token) {
    const Gdiplus::GdiplusStartupInput input(nullptr, FALSE, FALSE);  // version 1
    return Library().startup(&token, &input, nullptr) == Gdiplus::Ok;
}

void ShutdownGdiplus(ULONG_PTR token) { Library().shutdown(token); }

void GdiplusBitmapTraits::Close(Handle bitmap) noexcept { Library().disposeImage(AsBitmap(bitmap)); }

UniqueGdiplusBitmap DecodeImage(const std::string& bytes) {
    if (bytes.empty()) return UniqueGdiplusBitmap();
    IStream* raw = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &raw)) || !raw) return UniqueGdiplusBitmap();
    std::unique_ptr<IStream, StreamRelease> stream(raw);
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) || written != bytes.size()) {
        return UniqueGdiplusBitmap();
    }
    LARGE_INTEGER start{};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return UniqueGdiplusBitmap();
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Library().createBitmapFromStream(stream.get(), &bitmap) != Gdiplus::Ok) return UniqueGdiplusBitmap();
    return UniqueGdiplusBitmap(bitmap);
}

bool GetImageSize(void* bitmap, UINT& width, UINT& height) {
    auto* image = reinterpret_cast<Gdiplus::GpImage*>(AsBitmap(bitmap));
    return Library().getImageWidth(image, &width) == Gdiplus::Ok &&
           Library().getImageHeight(image, &height) == Gdiplus::Ok;
}

UniqueGdiplusBitmap CreateRgbBitmap(int width, int height) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Library().createBitmapFromScan0(width, height, 0, PixelFormat32bppRGB, nullptr, &bitmap) != Gdiplus::Ok) {
        return UniqueGdiplusBitmap();
    }
    return UniqueGdiplusBitmap(bitmap);
}

bool DrawImageScaled(void* target, void* image, int width, int height) {
    UINT sourceWidth = 0;
    UINT sourceHeight = 0;
    if (!GetImageSize(image, sourceWidth, sourceHeight)) return false;
    Graphics graphics(target);
    if (!graphics.get()) return false;
    if (Library().setInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQuality) != Gdiplus::Ok) {
        return false;
    }
    return Library().drawImageRectRectI(graphics.get(), reinterpret_cast<Gdiplus::GpImage*>(AsBitmap(image)), 0, 0,
                                        width, height, 0, 0, static_cast<INT>(sourceWidth),
                                        static_cast<INT>(sourceHeight), Gdiplus::UnitPixel, nullptr, nullptr,
                                        nullptr) == Gdiplus::Ok;
}

bool FillRows(void* target, int top, int rows, int width, Argb colour) {
    Graphics graphics(target);
    if (!graphics.get()) return false;
    Gdiplus::GpSolidFill* brush = nullptr;
    if (Library().createSolidFill(colour, &brush) != Gdiplus::Ok) return false;
    const bool filled = Library().fillRectangleI(graphics.get(), reinterpret_cast<Gdiplus::GpBrush*>(brush), 0, top,
                                                 width, rows) == Gdiplus::Ok;
    Library().deleteBrush(reinterpret_cast<Gdiplus::GpBrush*>(brush));
    return filled;
}

UniqueBitmap CreateGdiBitmap(void* bitmap) {
    HBITMAP created = nullptr;
    if (Library().createHbitmapFromBitmap(AsBitmap(bitmap), &created, 0) != Gdiplus::Ok) return UniqueBitmap();
    return UniqueBitmap(created);
}

}  // namespace platform
