/*
 * Keeps a fixed table of 8-bit pictures behind one recursive lock, together with the
 * reference-counted archives that many of them point into. EntryFile and PatEntryDAR read, check
 * and register archives, while PatAlloc2 makes patterns in memory of their own. Painting happens
 * between PatLock and PatUnlock: opaque patterns are written straight into their run-form rows,
 * transparent ones into a raw copy that PatUnlock encodes again. Helpers that touch the table
 * expect the lock to be held already. Each used pattern counts as one reference on its file slot,
 * so code that changes fileSlot must move the reference too.
 */
#include "gfx/PatternStore.h"

#include "fw/FileSystem.h"
#include "gfx/DarArchive.h"
#include "gfx/DrawRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

struct Store {
    // Recursive because operations nest: PatAlloc2, for example, calls PatHighestInUse while it
    // already holds the lock.
    std::recursive_mutex lock;
    PatternRecord patterns[PAT_MAX_PATTERNS];
    // One past the highest entry in use. Empty entries may lie below it, so being under the mark
    // does not make an index valid.
    int highWater = 0;
    // Slot 0 never holds an archive; its count is the number of patterns in the store's own
    // memory.
    PatFileSlot slots[PAT_MAX_FILE_SLOTS];
    // Starts at 1 because slot 0 is always counted, even with no patterns.
    int slotCount = 1;
};

// Built on the first call, and the language makes that first construction safe between threads.
// The table is never moved afterwards.
Store& S() {
    static Store store;
    return store;
}

// Both values are long to match %ld in the formats passed in. Text beyond 63 characters is cut
// off.
std::string Printf(const char* fmt, long a, long b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// The caller holds the lock. A non-null colorBlock is the mark of a used entry; runs and raw may
// each be null in one.
bool InUse(int index) {
    Store& s = S();
    return index >= 0 && index < PAT_MAX_PATTERNS && index < s.highWater &&
           s.patterns[index].colorBlock != nullptr;
}

// Reading the offset from the block lets one function serve both layouts, 4 for an archive palette
// and 40 for an own header. The entry must be in use, since a null block is not checked.
std::uint8_t* ColorsOf(const PatternRecord& p) {
    return p.colorBlock + DarReadU32(p.colorBlock);
}

// The lowest free slot above 0, else a new one at the top, else -1.
int PatFindFreeFileSlot() {
    Store& s = S();
    for (int i = 1; i < s.slotCount; ++i)
        if (s.slots[i].refCount == 0)
            return i;
    // A new slot is only proposed here; the caller must raise slotCount when it takes it.
    return s.slotCount < PAT_MAX_FILE_SLOTS ? s.slotCount : -1;
}

// Gives back one pattern's reference. The last one frees the archive, so no pointer into its
// memory may be used after this call. Slot 0 only counts down, as it has no memory to free.
void PatReleaseFileSlot(int slot) {
    Store& s = S();
    PatFileSlot& f = s.slots[slot];
    if (f.refCount > 0)
        --f.refCount;
    if (f.refCount > 0 || slot == 0)
        return;
    f.memory.reset();
    f.size = 0;
    f.kind = PatSlotKind::Own;
    // Trims every free slot at the top, not just this one. With slots 1 to 3 known and 2 already
    // free, releasing 3 takes slotCount from 4 to 2.
    if (slot == s.slotCount - 1)
        while (s.slotCount > 1 && s.slots[s.slotCount - 1].refCount == 0)
            --s.slotCount;
}

void WriteBitmapHeader(std::uint8_t* block, int width, int rows) {
    std::memset(block, 0, PAT_BITMAP_HEADER_SIZE);
    // The header's size is also the offset to the colours that ColorsOf reads, because the colour
    // table follows the header directly.
    DarWriteU32(block, PAT_BITMAP_HEADER_SIZE);
    DarWriteU32(block + 4, static_cast<std::uint32_t>(width));
    DarWriteU32(block + 8, static_cast<std::uint32_t>(rows)); // positive: rows run bottom-up
    block[12] = 1;                                            // planes
    block[14] = 8;                                            // bits a pixel
}

// An own colour block: header, colours and rows x (width rounded up to 4)
// pixels of fill. Null when the memory is not there.
std::uint8_t* PatAllocPixels(int width, int rows, const std::uint8_t* colors, int pixelRows,
                             std::uint8_t fill) {
    // A width of 5 with 3 pixel rows takes 8 x 3 = 24 bytes after the 1064 of header and colours.
    // With pixelRows 0 the block holds no pixels, though the header still records rows.
    std::size_t pixels = static_cast<std::size_t>(pixelRows) * static_cast<std::size_t>(DarRoundUp4(width));
    auto* block = static_cast<std::uint8_t*>(std::malloc(PAT_COLOR_BLOCK_SIZE + pixels));
    if (!block)
        return nullptr;
    WriteBitmapHeader(block, width, rows);
    std::memcpy(block + PAT_BITMAP_HEADER_SIZE, colors, PAT_COLOR_TABLE_SIZE);
    std::memset(block + PAT_COLOR_BLOCK_SIZE, fill, pixels);
    return block;
}

// Pixel access to a bitmap header and its pixels. False for a header the
// blitters cannot write (fewer than 8 bits a pixel, or compressed).
bool PatDescribePixels(KanvoSurfaceDesc* desc, const std::uint8_t* header, std::uint8_t* pixels) {
    auto width = static_cast<std::int32_t>(DarReadU32(header + 4));
    auto height = static_cast<std::int32_t>(DarReadU32(header + 8));
    int bits = DarReadU16(header + 14);
    std::uint32_t compression = DarReadU32(header + 16);
    if (bits < 8 || compression != 0)
        return false;
    int rowBytes = DarRoundUp4(width);
    KanvoSurfaceDesc d;
    d.width = width;
    d.base = pixels;
    // Rows stored bottom-up are walked from the top by starting at the last one and stepping back.
    // Width 5 and height 3 give rows of 8 bytes, a topOffset of 16 and a pitch of -8.
    if (height > 0) {
        d.height = height;
        d.topOffset = (height - 1) * rowBytes;
        d.pitch = -rowBytes;
    } else {
        d.height = -height;
        d.topOffset = 0;
        d.pitch = rowBytes;
    }
    d.clip = {0, 0, d.width, d.height};
    *desc = d;
    return true;
}

// Gives pixel access to the run form itself. It works only where every row is one header followed
// by plain pixels, which is why PatLock uses it for opaque patterns alone.
void DescribeRuns(KanvoSurfaceDesc* desc, const PatternRecord& p) {
    KanvoSurfaceDesc d;
    d.width = p.width;
    d.height = p.storedRows;
    d.base = p.runs;
    // The extra 4 steps over the row's run header. Width 5 has a stride of 12, so with 3 rows the
    // top row's pixels begin at 2 x 12 + 4 = 28.
    d.topOffset = p.storedRows > 0 ? (p.storedRows - 1) * p.stride + 4 : 4;
    d.pitch = -p.stride;
    d.clip = {0, 0, p.width, p.storedRows};
    *desc = d;
}

// The caller holds the lock. An index out of range or an empty entry is ignored, so callers may
// free whole ranges with gaps in them.
void FreeLocked(int index) {
    Store& s = S();
    if (index < 0 || index >= PAT_MAX_PATTERNS)
        return;
    PatternRecord& p = s.patterns[index];
    if (!p.colorBlock)
        return;
    bool fromArchive = p.fileSlot != 0;
    PatReleaseFileSlot(p.fileSlot);
    if (fromArchive)
        p.runs = nullptr; // inside the archive
    // Without a raw copy an archive pattern only borrows the archive's palette, which must not be
    // freed here. In the other cases the block came from malloc.
    if (p.raw || !fromArchive)
        std::free(p.colorBlock); // holds the raw copy when there is one
    // Already null for an archive pattern, so only rows the store built itself are freed.
    std::free(p.runs);
    p = PatternRecord{};
    // The mark drops past all empty entries below it. If 9 is freed while 8 is empty and 7 is
    // used, it goes from 10 to 8.
    if (index == s.highWater - 1)
        while (s.highWater > 0 && !s.patterns[s.highWater - 1].colorBlock)
            --s.highWater;
}

// Back to the drawing form's own colours: an archive pattern points at its
// archive's palette again, an own pattern's block shrinks to header and colours.
void PatDropRawCopy(PatternRecord& p) {
    if (!p.raw)
        return;
    if (p.fileSlot != 0) {
        std::free(p.colorBlock);
        // The archive is still there because the pattern kept its slot reference while it had a
        // raw copy.
        p.colorBlock = S().slots[p.fileSlot].memory.get() + DAR_PALETTE_OFFSET;
    } else if (auto* shrunk = static_cast<std::uint8_t*>(std::realloc(p.colorBlock, PAT_COLOR_BLOCK_SIZE))) {
        // The block may have moved, so the new address must be stored. If shrinking fails, the old
        // block stays valid and is merely larger than needed.
        p.colorBlock = shrunk;
    }
    p.raw = nullptr;
}

// A raw copy from the run form: a new own block with the current colours,
// cleared to the transparent colour, the pattern drawn into it with its top
// left on the first pixel.
bool PatMakeRaw(int index) {
    PatternRecord& p = S().patterns[index];
    std::uint8_t* block = PatAllocPixels(p.width, p.storedRows, ColorsOf(p), p.storedRows,
                                         static_cast<std::uint8_t>(p.transparent));
    if (!block) {
        KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatLock %ldx%ld", p.width, p.storedRows));
        return false;
    }
    // Freed only now because the new block's colours were copied from it. An archive pattern's old
    // block is the shared palette and stays. Such a pattern keeps its fileSlot while owning its
    // colorBlock, a mixed state that FreeLocked and PatDropRawCopy recognise by raw.
    if (p.fileSlot == 0)
        std::free(p.colorBlock);
    p.colorBlock = block;
    p.raw = block + PAT_COLOR_BLOCK_SIZE;
    KanvoSurfaceDesc desc;
    PatDescribePixels(&desc, block, p.raw);
    KanvoDrawRecord draw;
    draw.pattern = index;
    // Placing the draw at the hot spot cancels the hot spot's own shift, so the picture lands at
    // 0, 0 of the copy.
    draw.x = p.hotX;
    draw.y = p.hotY;
    PatDrawRaw(&desc, &draw);
    return true;
}

// Builds the run form from p.raw, which must not be null. The record changes only on success, and
// the old runs must be released by the caller beforehand, since p.runs is simply overwritten.
bool PatBuildDAR(PatternRecord& p) {
    const int width = p.width;
    const int rows = p.storedRows;
    const int rowBytes = DarRoundUp4(width);
    std::uint32_t* work = nullptr;
    int stride = 0;
    if (p.transparent >= 0) {
        // Room for the largest number of run headers the rows can need, so the encoder can fill it
        // in one pass. At least one element is requested because malloc(0) may return null and
        // look like a failure.
        std::size_t headers =
            static_cast<std::size_t>(PatRunsPerRowLimit(width)) * static_cast<std::size_t>(rows);
        work = static_cast<std::uint32_t*>(
            std::malloc(std::max<std::size_t>(headers, 1) * sizeof(std::uint32_t)));
        if (!work) {
            KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatBuildDAR %ldx%ld", width, rows));
            return false;
        }
        stride = PatEncodeRuns(p.raw, rowBytes, width, rows, p.transparent, work);
        // A stride of 0 means no encoded form is used; the picture is then stored as plain wrapped
        // rows, like an opaque one.
        if (stride == 0) {
            std::free(work);
            work = nullptr;
        }
    }
    // A wrapped row is a 4-byte header and the padded pixels: width 5 gives 4 + 8 = 12 bytes.
    if (!work)
        stride = 4 + rowBytes;
    std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows);
    auto* runs = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(bytes, 1)));
    if (!runs) {
        KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatBuildDAR:%ldx%ld", width, rows));
        std::free(work);
        return false;
    }
    if (work)
        PatCopyRuns(runs, stride, p.raw, rowBytes, width, rows, work);
    else
        PatWrapRows(runs, stride, p.raw, rowBytes, width, rows);
    std::free(work);
    p.runs = runs;
    p.stride = stride;
    return true;
}

// Replaces the run form after the raw pixels were painted. An archive pattern becomes an own one
// here: its colorBlock is already its own thanks to the raw copy, so only the runs and the slot
// reference have to change. If building fails, runs stays null but raw survives, and the pattern
// can still be locked.
void PatRebuildDAR(PatternRecord& p) {
    Store& s = S();
    if (p.fileSlot != 0) {
        // The runs lie in the archive, which may go with this reference.
        int slot = p.fileSlot;
        p.runs = nullptr;
        PatReleaseFileSlot(slot);
        p.fileSlot = 0;
        // Moves the reference to slot 0, which FreeLocked will later count down because fileSlot
        // is now 0.
        ++s.slots[0].refCount;
    } else {
        std::free(p.runs);
        p.runs = nullptr;
    }
    if (!PatBuildDAR(p))
        KanvoReportError(KANVO_ERR_NO_MEMORY, "PatRebuildDAR");
}

} // namespace

CPatStoreLock::CPatStoreLock() : m_lock(S().lock) {}

int PatEntryDAR(int first, int maxCount, PatSlotKind kind, std::unique_ptr<std::uint8_t[]> archive,
                std::size_t size) {
    CPatStoreLock guard;
    Store& s = S();
    if (!archive || first < 0 || first >= PAT_MAX_PATTERNS)
        return 0;
    // Keeps first + count within the table. With first at 4090, at most 6 patterns are asked for.
    maxCount = std::min(maxCount, PAT_MAX_PATTERNS - first);
    std::vector<DarPatternInfo> patterns;
    switch (DarScan(archive.get(), size, maxCount, &patterns)) {
    case DarScanResult::Ok:
        break;
    case DarScanResult::BadVersion:
        KanvoReportError(KANVO_ERR_DAR_VERSION, "PatEntryDAR...");
        return 0;
    default:
        return 0;
    }
    const int count = static_cast<int>(patterns.size());
    // Old patterns go before a slot is looked for, so that an archive whose last patterns are
    // replaced here can give up its slot for the new one.
    for (int i = first; i < first + count; ++i)
        FreeLocked(i);
    int slot = PatFindFreeFileSlot();
    if (slot < 0)
        return 0;
    // Taken before the move below empties archive; the bytes themselves stay where they are.
    std::uint8_t* data = archive.get();
    PatFileSlot& f = s.slots[slot];
    // One reference for each pattern registered below.
    f.refCount = count;
    f.kind = kind;
    f.memory = std::move(archive);
    f.size = size;
    if (slot == s.slotCount)
        ++s.slotCount;
    s.highWater = std::max(s.highWater, first + count);
    for (int i = 0; i < count; ++i) {
        const DarPatternInfo& info = patterns[static_cast<std::size_t>(i)];
        PatternRecord& p = s.patterns[first + i];
        // All patterns of an archive share this one palette, so a colour change through one shows
        // in the others that still point at it.
        p.colorBlock = data + DAR_PALETTE_OFFSET;
        p.runs = data + info.runsOffset;
        p.raw = nullptr;
        p.fileSlot = static_cast<std::uint16_t>(slot);
        p.width = static_cast<std::int16_t>(info.width);
        p.storedRows = static_cast<std::int16_t>(info.storedRows);
        p.visibleRows = static_cast<std::int16_t>(info.visibleRows);
        p.hotX = static_cast<std::int16_t>(info.hotX);
        p.hotY = static_cast<std::int16_t>(info.hotY);
        p.stride = info.stride;
        p.transparent = info.transparent;
    }
    return count;
}

namespace {

// Reads a whole file. Failures are reported with the name the game knows the
// file by.
bool PatReadFile(const std::string& osPath, const std::string& shownPath,
                 std::unique_ptr<std::uint8_t[]>* out, std::size_t* size) {
    std::FILE* f = std::fopen(osPath.c_str(), "rb");
    if (!f) {
        KanvoReportError(KANVO_ERR_FILE, shownPath + " -> " + std::to_string(static_cast<long>(errno)));
        return false;
    }
    struct stat st {};
    // Opening a directory for reading can succeed, so the file type is checked before its size is
    // believed.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(f);
        KanvoReportError(KANVO_ERR_FILE, shownPath + " -> " + std::to_string(static_cast<long>(err)));
        return false;
    }
    auto length = static_cast<std::size_t>(st.st_size);
    // An empty file still gets a one-byte buffer and succeeds with size 0. The nothrow form turns
    // a lack of memory into a reported error instead of an exception.
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[std::max<std::size_t>(length, 1)]);
    if (!data) {
        std::fclose(f);
        KanvoReportError(KANVO_ERR_NO_MEMORY, shownPath);
        return false;
    }
    std::size_t got = length ? std::fread(data.get(), 1, length, f) : 0;
    std::fclose(f);
    if (got != length) {
        KanvoReportError(KANVO_ERR_FILE, shownPath);
        return false;
    }
    *out = std::move(data);
    *size = length;
    return true;
}

// Reads the file without taking the store's lock, so other threads can go on drawing during disk
// access. PatEntryDAR takes it for the registration.
int EntryFile(int first, int maxCount, const std::string& osPath, const std::string& shownPath) {
    // Added as long long so that a huge maxCount cannot overflow. A first of 4000 with 200
    // patterns is reported as too many, then cut to 96.
    if (static_cast<long long>(first) + maxCount > PAT_MAX_PATTERNS) {
        KanvoReportError(KANVO_ERR_TOO_MANY, "PatEntryDARFile");
        maxCount = PAT_MAX_PATTERNS - first;
        if (maxCount <= 0)
            return 0;
    }
    if (first < 0)
        return 0;
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    if (!PatReadFile(osPath, shownPath, &data, &size))
        return 0;
    return PatEntryDAR(first, maxCount, PatSlotKind::File, std::move(data), size);
}

} // namespace

int PatEntryDARFile(int first, int maxCount, const CString& path) {
    return EntryFile(first, maxCount, fw::ResolveOsPath(path), path.ToUtf8());
}

int PatEntryDARFileOs(int first, int maxCount, const std::string& osPath) {
    return EntryFile(first, maxCount, osPath, osPath);
}

int PatAlloc2(KanvoSurfaceDesc* desc, int index, int width, int height, const std::uint8_t* colors, int fill,
              int transparent) {
    CPatStoreLock guard;
    Store& s = S();
    if (index < 0)
        index = s.highWater;
    if (index >= PAT_MAX_PATTERNS)
        return -1;
    // The table keeps sizes as signed 16-bit values; anything outside is as
    // unusable as a size of 0.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatAlloc2 %ldx%ld", width, height));
        return -1;
    }
    // Copy the colours before the index is freed: the highest pattern in use
    // may be the very one about to be replaced (a balloon text re-rendered
    // into its own index), and its table would go with it.
    std::uint8_t table[PAT_COLOR_TABLE_SIZE] = {};
    if (colors) {
        std::memcpy(table, colors, PAT_COLOR_TABLE_SIZE);
    } else {
        int top = PatHighestInUse();
        if (top >= 0)
            std::memcpy(table, ColorsOf(s.patterns[top]), PAT_COLOR_TABLE_SIZE);
    }
    FreeLocked(index);
    // Entries between the old mark and index are about to fall below it, so they are reset to read
    // as empty.
    for (int i = s.highWater; i <= index; ++i)
        s.patterns[i] = PatternRecord{};

    PatternRecord p;
    p.fileSlot = 0;
    p.width = static_cast<std::int16_t>(width);
    p.visibleRows = p.storedRows = static_cast<std::int16_t>(height);
    p.transparent = transparent < 0 ? -1 : transparent;
    const auto fillByte = static_cast<std::uint8_t>(fill >= 0 ? fill : 0);
    const int rowBytes = DarRoundUp4(width);
    if (p.transparent < 0) {
        // No pixel rows in this block, as an opaque pattern is painted directly in its runs.
        p.colorBlock = PatAllocPixels(width, height, table, 0, 0);
        p.stride = 4 + rowBytes;
        std::size_t bytes = static_cast<std::size_t>(p.stride) * static_cast<std::size_t>(height);
        p.runs = p.colorBlock ? static_cast<std::uint8_t*>(std::malloc(bytes)) : nullptr;
        if (!p.runs) {
            std::free(p.colorBlock);
            KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatAlloc2:%ldx%ld", width, height));
            return -1;
        }
        // Fills whole rows first, then writes each row's header over its first 4 bytes. The order
        // matters, since the fill would wipe the headers.
        std::memset(p.runs, fillByte, bytes);
        for (int r = 0; r < height; ++r)
            DarWriteU32(p.runs + static_cast<std::size_t>(r) * static_cast<std::size_t>(p.stride),
                        DarRunHeader(0, static_cast<unsigned>(width)));
    } else {
        p.colorBlock = PatAllocPixels(width, height, table, height, fillByte);
        if (!p.colorBlock) {
            KanvoReportError(KANVO_ERR_NO_MEMORY, Printf("PatAlloc2:%ldx%ld", width, height));
            return -1;
        }
        // There is no drawing form yet: runs stays null and stride 0 until PatUnlock builds them
        // from the painted pixels.
        p.raw = p.colorBlock + PAT_COLOR_BLOCK_SIZE;
    }
    // Stored only once every allocation has succeeded, so a failure never leaves a half-made
    // entry.
    s.patterns[index] = p;
    s.highWater = std::max(s.highWater, index + 1);
    ++s.slots[0].refCount;
    if (desc) {
        if (p.transparent < 0)
            DescribeRuns(desc, p);
        else
            PatDescribePixels(desc, p.colorBlock, p.raw);
    }
    return index;
}

int PatLock(KanvoSurfaceDesc* desc, int index) {
    CPatStoreLock guard;
    if (!InUse(index))
        return 0;
    PatternRecord& p = S().patterns[index];
    if (p.transparent < 0) {
        if (!p.runs)
            return 0; // a rebuild that failed left nothing to write into
        DescribeRuns(desc, p);
        return 1;
    }
    // The raw copy is made on the first lock and kept, so later locks of the same pattern reuse
    // it.
    if (!p.raw && !PatMakeRaw(index))
        return 0;
    return PatDescribePixels(desc, p.colorBlock, p.raw) ? 1 : 0;
}

int PatUnlock(const KanvoSurfaceDesc* desc, int index) {
    CPatStoreLock guard;
    if (!desc || !InUse(index) || !desc->base)
        return 0;
    PatternRecord& p = S().patterns[index];
    // The base pointer tells which form was painted. Pixels written into the runs are already in
    // drawing form, but a raw copy would now be out of date and is made afresh.
    if (desc->base == p.runs) {
        if (p.raw) {
            PatDropRawCopy(p);
            PatMakeRaw(index);
        }
        return 1;
    }
    if (desc->base == p.raw) {
        PatRebuildDAR(p);
        return 1;
    }
    return 0;
}

void PatFree(int index) {
    CPatStoreLock guard;
    FreeLocked(index);
}

void PatFreeFrom(int first) {
    CPatStoreLock guard;
    Store& s = S();
    first = std::max(first, 0);
    // Runs from the top down, so the mark falls as it goes. The loop has its own counter and
    // passes harmlessly over entries that are already empty.
    for (int i = s.highWater - 1; i >= first; --i)
        FreeLocked(i);
}

bool PatIsValid(int index) {
    CPatStoreLock guard;
    return InUse(index);
}

const PatternRecord* PatGetRecord(int index) {
    CPatStoreLock guard;
    return InUse(index) ? &S().patterns[index] : nullptr;
}

const PatternRecord* PatGetRecordLocked(int index) {
    return InUse(index) ? &S().patterns[index] : nullptr;
}

int PatGetWidth(int index) {
    CPatStoreLock guard;
    return InUse(index) ? S().patterns[index].width : 0;
}

int PatGetHeight(int index) {
    CPatStoreLock guard;
    // Gives the visible rows, which can differ from the stored rows that PatLock exposes.
    return InUse(index) ? S().patterns[index].visibleRows : 0;
}

int PatGetTransparent(int index) {
    CPatStoreLock guard;
    return InUse(index) ? S().patterns[index].transparent : -1;
}

int PatGetHotX(int index) {
    CPatStoreLock guard;
    return InUse(index) ? S().patterns[index].hotX : 0;
}

int PatGetHotY(int index) {
    CPatStoreLock guard;
    return InUse(index) ? S().patterns[index].hotY : 0;
}

std::uint8_t* PatGetColorTable(int index) {
    CPatStoreLock guard;
    return InUse(index) ? ColorsOf(S().patterns[index]) : nullptr;
}

bool PatCopyColorTable(int index, std::uint8_t out[PAT_COLOR_TABLE_SIZE]) {
    CPatStoreLock guard;
    if (!InUse(index))
        return false;
    std::memcpy(out, ColorsOf(S().patterns[index]), PAT_COLOR_TABLE_SIZE);
    return true;
}

bool PatSetColorTable(int index, const std::uint8_t colors[PAT_COLOR_TABLE_SIZE]) {
    CPatStoreLock guard;
    if (!InUse(index))
        return false;
    // memmove because colors may be the pointer PatGetColorTable returned for this same table.
    std::memmove(ColorsOf(S().patterns[index]), colors, PAT_COLOR_TABLE_SIZE);
    return true;
}

int PatHighestInUse() {
    CPatStoreLock guard;
    Store& s = S();
    for (int i = s.highWater - 1; i >= 0; --i)
        if (s.patterns[i].colorBlock)
            return i;
    return -1;
}

int PatGetHighWater() {
    CPatStoreLock guard;
    return S().highWater;
}

int PatGetFileSlotCount() {
    CPatStoreLock guard;
    return S().slotCount;
}

int PatGetFileSlotRefCount(int slot) {
    CPatStoreLock guard;
    // Checked against the array's size, not slotCount; slots above the count simply read 0.
    return slot >= 0 && slot < PAT_MAX_FILE_SLOTS ? S().slots[slot].refCount : 0;
}
