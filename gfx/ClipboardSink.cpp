/*
 * Keeps one process-wide atomic sink pointer; each scope remembers what it replaced, so nested
 * scopes must end in reverse order.
 */
#include "gfx/ClipboardSink.h"

#include <atomic>

namespace {
std::atomic<CClipboardSink*> g_sink{nullptr};
}

void SetClipboardSink(CClipboardSink* sink) {
    g_sink.store(sink);
}

CClipboardSink* GetClipboardSink() {
    return g_sink.load();
}

CScopedClipboardSink::CScopedClipboardSink(CClipboardSink* sink) : m_previous(g_sink.exchange(sink)) {}

CScopedClipboardSink::~CScopedClipboardSink() {
    g_sink.store(m_previous);
}
