// The picture-archive reader over arbitrary bytes: register, draw every
// registered pattern in every mode into a small picture, lock and rebuild one,
// then free. Damaged archives must be refused without reading a byte outside
// the input.
#include "gfx/DrawRecord.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedKanvoErrorSink quiet([](int, const std::string&) {});
    static std::vector<std::uint8_t> table(65536, 3);
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    int count = PatEntryDAR(10, 64, PatSlotKind::File, std::move(copy), size);

    std::vector<std::uint8_t> pixels(40 * 30, 0);
    KanvoSurfaceDesc desc;
    desc.width = 40;
    desc.height = 30;
    desc.base = pixels.data();
    desc.topOffset = 29 * 40;
    desc.pitch = -40;
    desc.clip = {0, 0, 40, 30};
    // A handful of records that together reach every walker and mode; the
    // last bytes of the input vary positions and scales.
    const std::uint8_t k = size ? data[size - 1] : 0;
    const std::int32_t flags[] = {0,    0x01,  0x02,  0x23,  0x04,  0x09,  0x0C,  0x10,  0x1C,
                                  0x80, 0x100, 0x181, 0x200, 0x300, 0x400, 0x502, 0x700, 0x7A3};
    for (int i = 0; i < count; ++i) {
        for (std::int32_t f : flags) {
            KanvoDrawRecord r;
            r.pattern = 10 + i;
            r.flags = f;
            r.x = (k % 50) - 10;
            r.y = ((k >> 3) % 40) - 8;
            r.xScale = 64 + (k * 7) % 700;
            r.yScale = 64 + (k * 13) % 700;
            r.wavePeriod = (k & 1) ? 9 : -9;
            r.amplitude = k;
            r.phase = k * 3;
            r.table = table.data();
            r.stippleMask = 0x5A3C0FF0;
            PatDrawRaw(&desc, &r);
            KanvoRect box;
            PatDrawBounds(&desc.clip, &r, &box);
        }
    }
    if (count > 0) {
        KanvoSurfaceDesc locked;
        if (PatLock(&locked, 10)) {
            if (locked.width > 0 && locked.height > 0)
                *locked.Pixel(locked.width - 1, locked.height - 1) ^= 1;
            PatUnlock(&locked, 10);
            KanvoDrawRecord r;
            r.pattern = 10;
            PatDrawRaw(&desc, &r);
        }
    }
    PatFreeFrom(0);
    return 0;
}
