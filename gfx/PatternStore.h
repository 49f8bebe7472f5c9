#pragma once
// The pattern store: every picture of the game lives in one process-wide table
// of 4096 numbered patterns. A pattern is an 8-bit picture with a hot spot, a
// transparent colour and a run form in which transparent stretches cost
// nothing to draw. Patterns come from .dar archives, registered in place at a
// chosen first index, or are made empty by PatAlloc2 and painted by the game.
//
// The table never moves, so a PatternRecord pointer stays good for the
// process. The render thread draws and writes balloon text while the dialogs
// load previews into 4000/4001, so every operation takes the store's lock
// (recursive: a draw inside a lock is fine); errors are shown after it is let go.
#include "fw/CString.h"
#include "gfx/KanvoError.h"
#include "gfx/KanvoSurfaceDesc.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

constexpr int PAT_MAX_PATTERNS = 4096;
constexpr int PAT_MAX_FILE_SLOTS = 1024;
// An own-memory colour block: a 40-byte bitmap header and 256 colours.
constexpr int PAT_BITMAP_HEADER_SIZE = 40;
constexpr int PAT_COLOR_TABLE_SIZE = 1024;
constexpr int PAT_COLOR_BLOCK_SIZE = PAT_BITMAP_HEADER_SIZE + PAT_COLOR_TABLE_SIZE; // 1064

struct PatternRecord {
    // Starts with a 32-bit offset from the block to the 256 colours (blue,
    // green, red, reserved): an archive's palette block (offset 4, shared by
    // its patterns) or an own bitmap header (offset 40). Null = empty entry.
    std::uint8_t* colorBlock = nullptr;
    std::uint8_t* runs = nullptr; // run-form rows, bottom row first; may be null
    std::uint8_t* raw = nullptr;  // bottom-up raw copy, rows of width rounded up to 4; may be null
    std::uint16_t fileSlot = 0;   // 0 = the store's own memory
    std::int16_t width = 0;
    std::int16_t visibleRows = 0; // the top rows of the stored picture
    std::int16_t storedRows = 0;
    std::int16_t hotX = 0;
    std::int16_t hotY = 0;
    std::int32_t stride = 0;       // bytes per run-form row
    std::int32_t transparent = -1; // negative: opaque
};

enum class PatSlotKind : std::int32_t {
    Own = 0,  // patterns in the store's own memory (slot 0 only)
    File = 1, // an archive read from a file
};

struct PatFileSlot {
    std::int32_t refCount = 0;
    PatSlotKind kind = PatSlotKind::Own;
    std::unique_ptr<std::uint8_t[]> memory; // the archive; freed with its last pattern
    std::size_t size = 0;
};

// --- Loading -------------------------------------------------------------

// Reads a .dar archive whole and registers up to maxCount of its patterns at
// first, first + 1, ...; the number registered, 0 on any failure. The path is
// the game's form (Big5, '\' between parts).
int PatEntryDARFile(int first, int maxCount, const CString& path);
// The same for a path already in the OS's form (UTF-8, '/').
int PatEntryDARFileOs(int first, int maxCount, const std::string& osPath);
// Registers an archive already in memory. The store takes the bytes either
// way: kept while a pattern refers to them, freed at once when nothing was
// registered. The whole archive is checked against its size before anything
// in the table changes; a damaged archive registers nothing, silently.
int PatEntryDAR(int first, int maxCount, PatSlotKind kind, std::unique_ptr<std::uint8_t[]> archive,
                std::size_t size);

// --- Own patterns and pixel access ----------------------------------------

// Makes an empty pattern at index (negative: the high-water mark) of width x
// height and fills desc for painting it. colors: 1024 bytes of blue, green,
// red, reserved, or null for the colours of the highest-numbered pattern in
// use. fill < 0 leaves the pixels zero. transparent < 0 makes it opaque.
// Returns the index used or -1.
int PatAlloc2(KanvoSurfaceDesc* desc, int index, int width, int height, const std::uint8_t* colors, int fill,
              int transparent);
// Pixel access to a pattern: 1, or 0 (desc untouched) for an invalid index or
// a failed allocation. The caller hands desc back to PatUnlock.
int PatLock(KanvoSurfaceDesc* desc, int index);
// Makes the drawing form agree with the pixels written through desc. 1, or 0
// when the index is invalid or desc did not come from this pattern.
int PatUnlock(const KanvoSurfaceDesc* desc, int index);

// --- Freeing ---------------------------------------------------------------

// Frees one pattern; an invalid or empty index is ignored.
void PatFree(int index);
// Frees every pattern at or above first (negative counts as 0).
void PatFreeFrom(int first);

// --- Reading the table ------------------------------------------------------

// Valid: below 4096, below the high-water mark and in use.
bool PatIsValid(int index);
// The table entry of a valid index, or null. The entry stays where it is for
// the process; its fields change when the pattern is freed or rebuilt.
const PatternRecord* PatGetRecord(int index);
// The same for a caller that already holds CPatStoreLock (the drawing code,
// which must not pay for the lock twice per sprite).
const PatternRecord* PatGetRecordLocked(int index);
// Width, visible rows and transparent colour of a valid index; 0, 0 and -1
// for anything else (a sprite's depth key reads the rows of any index).
int PatGetWidth(int index);
int PatGetHeight(int index);
int PatGetTransparent(int index);
int PatGetHotX(int index);
int PatGetHotY(int index);
// The pattern's 256 colours (blue, green, red, reserved). For an archive
// pattern these are the archive's shared table. Null for an invalid index.
std::uint8_t* PatGetColorTable(int index);
// Copies the colours out; false (out untouched) for an invalid index.
bool PatCopyColorTable(int index, std::uint8_t out[PAT_COLOR_TABLE_SIZE]);
// Writes colours into the pattern's table (shared by an archive's patterns).
bool PatSetColorTable(int index, const std::uint8_t colors[PAT_COLOR_TABLE_SIZE]);
// The highest index in use, or -1.
int PatHighestInUse();
// One past the highest index in use.
int PatGetHighWater();
// One past the highest file slot in use (1 when no archive is loaded).
int PatGetFileSlotCount();
// The reference count of a file slot (0 for a slot out of range).
int PatGetFileSlotRefCount(int slot);

// The store's lock, for a caller that must see several operations as one
// (reading a record and drawing it while another thread frees). Reports made
// under it are shown when the outermost lock on the thread is let go.
class CPatStoreLock {
public:
    CPatStoreLock();
    ~CPatStoreLock() = default;
    CPatStoreLock(const CPatStoreLock&) = delete;
    CPatStoreLock& operator=(const CPatStoreLock&) = delete;

private:
    CKanvoDeferErrors m_defer; // declared first: released after the lock
    std::unique_lock<std::recursive_mutex> m_lock;
};
