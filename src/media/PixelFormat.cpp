/*
 * Gives pixel formats a printable name and a bit depth for the log and for choosing a mode, and
 * maps the window's reported layouts onto formats. Names come from one table searched in order, so
 * each format has exactly one name string, and a value outside the table is printed as a number
 * instead. formatBits knows only the back-buffer formats. Anything it does not list, including
 * R8G8B8, gets 0, and pixelFormatOf turns any layout it has no case for into Unknown.
 */
#include "media/PixelFormat.h"

#include "core/FormatString.h"

#include <string_view>

namespace {

struct NamedFormat {
    PixelFormat format;
    std::u16string_view name;
};

// Each enum value appears once; a format added to the enum but not here is logged by number, not
// by name.
constexpr NamedFormat kFormatNames[] = {
    {PixelFormat::Unknown, u"D3DFMT_UNKNOWN"},
    {PixelFormat::R8G8B8, u"D3DFMT_R8G8B8"},
    {PixelFormat::A8R8G8B8, u"D3DFMT_A8R8G8B8"},
    {PixelFormat::X8R8G8B8, u"D3DFMT_X8R8G8B8"},
    {PixelFormat::R5G6B5, u"D3DFMT_R5G6B5"},
    {PixelFormat::X1R5G5B5, u"D3DFMT_X1R5G5B5"},
    {PixelFormat::A1R5G5B5, u"D3DFMT_A1R5G5B5"},
    {PixelFormat::A4R4G4B4, u"D3DFMT_A4R4G4B4"},
    {PixelFormat::R3G3B2, u"D3DFMT_R3G3B2"},
    {PixelFormat::A8, u"D3DFMT_A8"},
    {PixelFormat::A8R3G3B2, u"D3DFMT_A8R3G3B2"},
    {PixelFormat::X4R4G4B4, u"D3DFMT_X4R4G4B4"},
    {PixelFormat::A2B10G10R10, u"D3DFMT_A2B10G10R10"},
    {PixelFormat::G16R16, u"D3DFMT_G16R16"},
    {PixelFormat::A8P8, u"D3DFMT_A8P8"},
    {PixelFormat::P8, u"D3DFMT_P8"},
    {PixelFormat::L8, u"D3DFMT_L8"},
    {PixelFormat::A8L8, u"D3DFMT_A8L8"},
    {PixelFormat::A4L4, u"D3DFMT_A4L4"},
    {PixelFormat::V8U8, u"D3DFMT_V8U8"},
    {PixelFormat::L6V5U5, u"D3DFMT_L6V5U5"},
    {PixelFormat::X8L8V8U8, u"D3DFMT_X8L8V8U8"},
    {PixelFormat::Q8W8V8U8, u"D3DFMT_Q8W8V8U8"},
    {PixelFormat::V16U16, u"D3DFMT_V16U16"},
    {PixelFormat::W11V11U10, u"D3DFMT_W11V11U10"},
    {PixelFormat::A2W10V10U10, u"D3DFMT_A2W10V10U10"},
    {PixelFormat::UYVY, u"D3DFMT_UYVY"},
    {PixelFormat::YUY2, u"D3DFMT_YUY2"},
    {PixelFormat::DXT1, u"D3DFMT_DXT1"},
    {PixelFormat::DXT2, u"D3DFMT_DXT2"},
    {PixelFormat::DXT3, u"D3DFMT_DXT3"},
    {PixelFormat::DXT4, u"D3DFMT_DXT4"},
    {PixelFormat::DXT5, u"D3DFMT_DXT5"},
    {PixelFormat::D16_LOCKABLE, u"D3DFMT_D16_LOCKABLE"},
    {PixelFormat::D32, u"D3DFMT_D32"},
    {PixelFormat::D15S1, u"D3DFMT_D15S1"},
    {PixelFormat::D24S8, u"D3DFMT_D24S8"},
    {PixelFormat::D16, u"D3DFMT_D16"},
    {PixelFormat::D24X8, u"D3DFMT_D24X8"},
    {PixelFormat::D24X4S4, u"D3DFMT_D24X4S4"},
    {PixelFormat::VERTEXDATA, u"D3DFMT_VERTEXDATA"},
    {PixelFormat::INDEX16, u"D3DFMT_INDEX16"},
    {PixelFormat::INDEX32, u"D3DFMT_INDEX32"},
};

}  // namespace

std::u16string formatName(PixelFormat format)
{
    for (const NamedFormat& named : kFormatNames) {
        if (named.format == format)
            return std::u16string(named.name);
    }
    // For example, a value of 99, which has no entry, gives "unknown(99)".
    return formatString(u"unknown(%d)", static_cast<int32_t>(format));
}

int formatBits(PixelFormat format)
{
    switch (format) {
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8:
    case PixelFormat::A2B10G10R10:
        // A2B10G10R10 counts as 32 bits, like the 8-bit-per-channel formats.
        return 32;
    case PixelFormat::R5G6B5:
    case PixelFormat::X1R5G5B5:
    case PixelFormat::A1R5G5B5:
    case PixelFormat::A4R4G4B4:
    case PixelFormat::A8R3G3B2:
    case PixelFormat::X4R4G4B4:
        return 16;
    default:
        return 0;
    }
}

PixelFormat pixelFormatOf(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::R8G8B8: return PixelFormat::R8G8B8;
    case PixelLayout::A8R8G8B8: return PixelFormat::A8R8G8B8;
    case PixelLayout::X8R8G8B8: return PixelFormat::X8R8G8B8;
    case PixelLayout::R5G6B5: return PixelFormat::R5G6B5;
    case PixelLayout::X1R5G5B5: return PixelFormat::X1R5G5B5;
    case PixelLayout::A1R5G5B5: return PixelFormat::A1R5G5B5;
    // Breaks, rather than returning, so that Unknown and any value outside the enum both end at
    // the return below.
    case PixelLayout::Unknown: break;
    }
    return PixelFormat::Unknown;
}
