#include "platform/gdiplus.h"

#include <objbase.h>
#include <gdiplus.h>

#include <memory>

namespace platform {

namespace flat = Gdiplus::DllExports;

namespace {

Gdiplus::GpBitmap* AsBitmap(void* bitmap) { return static_cast<Gdiplus::GpBitmap*>(bitmap); }

// A GDI+ drawing surface on a bitmap, deleted when it goes.
class Graphics {
public:
    explicit Graphics(void* bitmap) {
        if (flat::GdipGetImageGraphicsContext(AsBitmap(bitmap), &graphics_) != Gdiplus::Ok) graphics_ = nullptr;
    }
    ~Graphics() {
        if (graphics_) flat::GdipDeleteGraphics(graphics_);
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

void GdiplusBitmapTraits::Close(Handle bitmap) noexcept { flat::GdipDisposeImage(AsBitmap(bitmap)); }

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
    if (flat::GdipCreateBitmapFromStream(stream.get(), &bitmap) != Gdiplus::Ok) return UniqueGdiplusBitmap();
    return UniqueGdiplusBitmap(bitmap);
}

bool GetImageSize(void* bitmap, UINT& width, UINT& height) {
    auto* image = reinterpret_cast<Gdiplus::GpImage*>(AsBitmap(bitmap));
    return flat::GdipGetImageWidth(image, &width) == Gdiplus::Ok &&
           flat::GdipGetImageHeight(image, &height) == Gdiplus::Ok;
}

UniqueGdiplusBitmap CreateRgbBitmap(int width, int height) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppRGB, nullptr, &bitmap) != Gdiplus::Ok) {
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
    if (flat::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQuality) != Gdiplus::Ok) {
        return false;
    }
    return flat::GdipDrawImageRectRectI(graphics.get(), reinterpret_cast<Gdiplus::GpImage*>(AsBitmap(image)), 0, 0,
                                        width, height, 0, 0, static_cast<INT>(sourceWidth),
                                        static_cast<INT>(sourceHeight), Gdiplus::UnitPixel, nullptr, nullptr,
                                        nullptr) == Gdiplus::Ok;
}

bool FillRow(void* target, int y, int width, Argb colour) {
    Graphics graphics(target);
    if (!graphics.get()) return false;
    Gdiplus::GpSolidFill* brush = nullptr;
    if (flat::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return false;
    const bool filled = flat::GdipFillRectangleI(graphics.get(), reinterpret_cast<Gdiplus::GpBrush*>(brush), 0, y,
                                                 width, 1) == Gdiplus::Ok;
    flat::GdipDeleteBrush(reinterpret_cast<Gdiplus::GpBrush*>(brush));
    return filled;
}

UniqueBitmap CreateGdiBitmap(void* bitmap) {
    HBITMAP created = nullptr;
    if (flat::GdipCreateHBITMAPFromBitmap(AsBitmap(bitmap), &created, 0) != Gdiplus::Ok) return UniqueBitmap();
    return UniqueBitmap(created);
}

}  // namespace platform
