#pragma once
// Puts the F5 copy of the view on the system clipboard as a picture. The
// library hands over a packed 8-bit bitmap; it is checked and turned into an
// indexed image with its colour table, so other programs get the picture's
// exact colours.
#include "gfx/ClipboardSink.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class CQtClipboardSink : public CClipboardSink {
public:
    // False, with a warning, for a malformed bitmap or without an
    // application. Off the UI thread the picture is posted to it, since only
    // the UI thread may touch the clipboard; true then means it is on its way.
    bool SetPackedDib(std::vector<std::uint8_t> packedDib) override;

    // The picture of a packed 8-bit bitmap: a header of at least 40 bytes,
    // 1 plane, 8 bits, uncompressed; up to 256 colours {blue, green, red, 0}
    // (0 meaning 256); rows padded to 4 bytes, bottom-up for a positive
    // height, top-down for a negative one. A null image, and the reason in
    // why, when the bytes are not such a bitmap or are cut short.
    static QImage ImageFromPackedDib(const std::uint8_t* data, std::size_t size, QString* why = nullptr);
};
