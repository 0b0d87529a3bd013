#pragma once

#include "pnglib/Picture.h"
#include "pnglib/PngImage.h"

namespace pnglib {

// The object behind the program id pnglib.cpng: one picture, replaced by
// every load.
class CPng final : public IPngImage {
public:
    void Release() override;

    int32_t PngHeight() override;
    void PngDraw(platform::DeviceContext& surface, int32_t& x, int32_t& y) override;
    int32_t PngLoad(const char* path) override;
    int32_t PngWidth() override;

private:
    Picture m_picture;
};

} // namespace pnglib
