#include "gfx/Sprite.h"

#include "gfx/DrawSurface.h"
#include "gfx/Kanvo.h"
#include "gfx/PatternStore.h"
#include "gfx/TextRenderer.h"

#include <algorithm>

CSprite::CSprite() = default;

CSprite::~CSprite() = default;

CSprite* CSprite::GetItem(int) {
    return this;
}

void CSprite::Draw(CDrawSurface* surface) {
    PatDraw(surface, &m_draw);
    surface->MarkSpriteDirty(m_draw);
}

void CSprite::SetPattern(int index) {
    m_draw.pattern = index;
    m_basePattern = index;
}

void CSprite::SetPos(int x, int y) {
    m_draw.x = x;
    m_draw.y = y;
}

void CSprite::SetPosZ(int x, int y, int z) {
    SetPos(x, y);
    m_z = z;
}

void CSprite::Move(int dx, int dy, int dz) {
    m_draw.x += dx;
    m_draw.y += dy;
    m_z += dz;
}

int CSprite::GetDepthKey() const {
    if (m_depthKey != -1)
        return m_depthKey;
    return PatGetHeight(m_draw.pattern) + m_z + m_draw.y;
}

void CSprite::RenderOutlinedText(const CString& text, int height, int centreColor, int outlineColor) {
    int background = 0;
    while (background == centreColor || background == outlineColor)
        ++background;
    const KanvoFont font{height, 600};
    KanvoTextMask mask;
    if (CTextRenderer* renderer = GetTextRenderer()) {
        const KanvoTextExtent extent = renderer->Measure(font, text);
        mask = renderer->Render(font, text);
        mask.width = std::min(mask.width, extent.cx);
        mask.height = std::min(mask.height, extent.cy);
        if (mask.width < 0 || mask.height < 0 ||
            mask.bits.size() < static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height))
            mask = KanvoTextMask{};
    }
    // A text-only sprite still shows pattern 0, the base colour table. A
    // negative index would take the high-water mark, where the registry
    // puts its next archive.
    const int target = m_draw.pattern <= 0 ? SPRITE_TEXT_SLOT : m_draw.pattern;
    // One step for the dialogs, which load previews on another thread.
    CPatStoreLock lock;
    KanvoSurfaceDesc desc;
    m_draw.pattern =
        PatAlloc2(&desc, target, mask.width + 2, mask.height + 2, nullptr, background, background);
    if (m_draw.pattern < 0)
        return;
    // The glyphs are rendered once and stamped nine times: the outline
    // around, then the centre.
    static constexpr int kOutline[8][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 2}};
    for (const auto& at : kOutline)
        TextDrawMask(&desc, mask, at[0], at[1], outlineColor);
    TextDrawMask(&desc, mask, 1, 1, centreColor);
    PatUnlock(&desc, m_draw.pattern);
}
