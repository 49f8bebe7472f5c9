// Wave files come from the game folder and from whatever the player drops
// into the music folders: the reader must refuse anything damaged without
// reading outside the file.
#include "gfx/RiffWave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WaveChunks chunks;
    if (WaveFindChunks(data, size, &chunks)) {
        // Both chunks lie wholly inside the image.
        const std::uint8_t* end = data + size;
        if (chunks.format < data || chunks.format + chunks.formatSize > end || chunks.data < data ||
            chunks.data + chunks.dataSize > end || chunks.formatSize < 16)
            std::abort();
    }
    for (int rate : {22050, 44100}) {
        std::vector<std::int16_t> frames;
        if (WaveDecode(data, size, rate, &frames) && (frames.empty() || frames.size() % 2 != 0))
            std::abort();
    }
    return 0;
}
