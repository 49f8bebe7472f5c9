#pragma once
// Where the F5 copy of the view goes. The library builds the packed picture
// (gfx/Kanvo.h, KanvoBuildPackedDib); the windowed front end puts it on the
// system clipboard on the UI thread.
#include <cstdint>
#include <vector>

class CClipboardSink {
public:
    virtual ~CClipboardSink() = default;
    // A packed 8-bit device-independent bitmap (header, 256 colours, rows
    // bottom-up). True when the clipboard took it.
    virtual bool SetPackedDib(std::vector<std::uint8_t> packedDib) = 0;
};

// The clipboard in use (null: none, so copies fail). It must outlive its
// registration.
void SetClipboardSink(CClipboardSink* sink);
CClipboardSink* GetClipboardSink();

// Installs a sink for the lifetime of the object and puts the previous one back.
class CScopedClipboardSink {
public:
    explicit CScopedClipboardSink(CClipboardSink* sink);
    ~CScopedClipboardSink();
    CScopedClipboardSink(const CScopedClipboardSink&) = delete;
    CScopedClipboardSink& operator=(const CScopedClipboardSink&) = delete;

private:
    CClipboardSink* m_previous;
};
