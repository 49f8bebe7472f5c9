/*
 * Keeps the current text rasteriser in one atomic pointer that the whole process shares; nested
 * scoped installs must end in reverse order.
 */
#include "gfx/TextRenderer.h"

#include <atomic>

namespace {
std::atomic<CTextRenderer*> g_renderer{nullptr};
}

void SetTextRenderer(CTextRenderer* renderer) {
    g_renderer.store(renderer);
}

CTextRenderer* GetTextRenderer() {
    return g_renderer.load();
}

CScopedTextRenderer::CScopedTextRenderer(CTextRenderer* renderer)
    : m_previous(g_renderer.exchange(renderer)) {}

CScopedTextRenderer::~CScopedTextRenderer() {
    g_renderer.store(m_previous);
}
